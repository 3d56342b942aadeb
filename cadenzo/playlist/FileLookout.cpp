/*
 * Finds out which files of a playlist are missing without making the window's thread wait for a
 * file system. look() leaves the newest list in Shared and wakes the lookout's thread through an
 * eventfd. Engine::run sorts the names by folder and sends a folder at a time to a looker, a
 * helper process or thread behind a socket. The answers set marks; publish() puts those that
 * flipped into Shared and calls findingsWaiting, after which take() collects them. Shared is
 * guarded by its mutex, while the engine's own members belong to the lookout's thread until
 * finish() has joined it.
 */
#include "playlist/FileLookout.h"

#include "filelook/LookMessages.h"
#include "filelook/Looker.h"
#include "files/PathConversion.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

using namespace filelook;
using Clock = std::chrono::steady_clock;

namespace {

struct ByteHash {
    std::size_t operator()(const QByteArray& bytes) const { return qHash(bytes); }
};

// A file whose name no file can have: nothing to look at.
bool namesNoFile(const QByteArray& file, const QByteArray& name)
{
    // A path that ends in a slash leaves an empty name, and a system call would read a path with a
    // NUL only up to that byte.
    return name.isEmpty() || file.contains('\0');
}

} // namespace

// Between the window's thread and the lookout's.
struct FileLookout::Shared {
    // Non-blocking, so that reading a count of 0 returns at once instead of holding up the
    // lookout.
    Shared()
        : wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }
    ~Shared() { ::close(wake); }

    std::mutex mutex;
    // To the lookout, under `mutex`.
    bool listWaiting = false;
    QList<QByteArray> entries;
    EntryFiles files;
    bool again = false;
    quint64 request = 0;
    bool stop = false;
    // From the lookout, under `mutex`.
    Findings findings;
    // True from the call of findingsWaiting until the window's take(), so that a batch causes one
    // call however often it grows.
    bool findingsWaiting = false;
    const int wake;
};

// The unit of work is the folder: it rests, waits in m_due (queued) or is with one looker
// (inFlight). After an answer needsLook() decides whether it goes round again.
class FileLookout::Engine {
public:
    Engine(QString helper, std::shared_ptr<Probe> probe, Shared& shared,
           std::function<void()> findingsWaiting)
        : m_helper(stdBytes(pathBytes(helper)))
        , m_probe(std::move(probe))
        , m_shared(shared)
        , m_findingsWaiting(std::move(findingsWaiting))
    {
        if (!m_probe)
            m_probe = std::make_shared<SystemProbe>();
        m_useThreads = m_helper.empty();
        m_mounts = m_probe->mountPoints();
    }

    void run();
    void closeLookers(Clock::time_point threadsUntil);

private:
    // What is known of one name in a folder; `missing` and `link` hold an answer only once
    // `looked` is true.
    struct Name {
        bool looked = false;
        bool missing = false;
        bool link = false;
        bool fixed = false; // missing whatever the file system says
        bool entry = false; // an entry's file, not only the other reading of one
        quint64 seen = 0;   // the last list that held it
    };
    struct Folder {
        std::unordered_map<QByteArray, Name, ByteHash> names;
        std::optional<FolderStamp> stamp; // what the names' answers hold for
        std::string fileSystem;
        // The number of names with `looked` false. enter() raises it, take() and prune() lower it;
        // if it drifted, needsLook() would ask without end or not at all.
        int unlooked = 0;
        bool again = false;    // may have changed since its last look
        bool queued = false;   // in m_due
        bool inFlight = false; // with a looker
        bool failed = false;   // its looker died: not again until asked again
    };
    // Holds one question at a time. The folder, file system and names are copies of what was
    // asked, as the folder's record may change before the answer comes.
    struct Looker {
        int fd = -1;
        std::unique_ptr<LookerThread> thread;
        std::string received;
        std::string toSend;
        bool busy = false;
        bool stuck = false;
        bool dead = false;
        LookMode mode = LookMode::Full;
        QByteArray folder;
        std::string fileSystem;
        QList<QByteArray> names;
        Clock::time_point started;
    };

    bool takeRequests();
    void absorb(const QList<QByteArray>& entries, const EntryFiles& files, bool again);
    Name& enter(const QByteArray& file, bool fixed, bool again);
    const Name* nameAt(const QByteArray& file) const;
    void settle(const QByteArray& file, const Name& name);
    void settleEntry(const QByteArray& file, const Name& name);
    Folder& folderAt(const QByteArray& key);
    std::string fileSystemOf(const QByteArray& folder) const;
    void prune(quint64 seen);
    void mark(const QByteArray& file, bool missing);
    void enqueue(const QByteArray& key, Folder& folder);
    static bool needsLook(const Folder& folder);
    void schedule();
    Looker* freeLooker();
    std::unique_ptr<Looker> startLooker();
    bool dispatch(Looker& looker, const QByteArray& key, Folder& folder);
    void send(Looker& looker);
    void receive(Looker& looker);
    void take(Looker& looker, const LookAnswer& answer);
    void lose(Looker& looker);
    void markStuck(Clock::time_point now);
    int untilStuckMs(Clock::time_point now) const;
    void publish();

    const std::string m_helper;
    std::shared_ptr<Probe> m_probe;
    Shared& m_shared;
    const std::function<void()> m_findingsWaiting;
    bool m_useThreads = false;
    std::vector<std::string> m_mounts;

    std::unordered_map<QByteArray, Folder, ByteHash> m_folders;
    std::deque<QByteArray> m_due;
    std::vector<std::unique_ptr<Looker>> m_lookers;
    std::vector<std::unique_ptr<LookerThread>> m_leftThreads;
    // Per file system: looks under way, and those of them that seem stuck.
    std::unordered_map<std::string, int> m_busyOn;
    std::unordered_map<std::string, int> m_stuck;
    quint64 m_seen = 0;
    quint64 m_request = 0;
    quint64 m_reportedCaughtUp = 0;
    // Entries with `\` in a relative name: the same name with `/`, and back.
    QHash<QByteArray, QByteArray> m_alternativeOf;
    // Several entries can share one other reading, such as a\b/c and a/b\c, which both read as
    // a/b/c.
    QMultiHash<QByteArray, QByteArray> m_alternativeFor;
    // Where absorb enters the last file's folder again, as the next file is most often there.
    QByteArray m_lastKey;
    Folder* m_last = nullptr;
    QSet<QByteArray> m_marked; // files the window was told are missing
    // Marks that flipped since the last publish(), with their new value: true for missing.
    QHash<QByteArray, bool> m_changed;
};

void FileLookout::Engine::run()
{
    for (;;) {
        std::vector<pollfd> fds{{m_shared.wake, POLLIN, 0}};
        // Room to write is waited for only while bytes are left over; otherwise a writable socket
        // would make poll return at once in every round.
        for (const auto& looker : m_lookers)
            fds.push_back({looker->fd, short(POLLIN | (looker->toSend.empty() ? 0 : POLLOUT)), 0});
        if (::poll(fds.data(), fds.size(), untilStuckMs(Clock::now())) < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0 && !takeRequests())
            return;
        // fds[i] belongs to m_lookers[i - 1], as slot 0 is the wake descriptor. This holds only
        // while no looker is added or removed after the poll, so dead ones are just flagged here
        // and erased below.
        for (std::size_t i = 1; i < fds.size(); ++i) {
            Looker& looker = *m_lookers[i - 1];
            if (fds[i].revents & POLLOUT)
                send(looker);
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                receive(looker);
        }
        std::erase_if(m_lookers, [this](const std::unique_ptr<Looker>& looker) {
            if (!looker->dead)
                return false;
            lose(*looker);
            return true;
        });
        markStuck(Clock::now());
        schedule();
        // Comes last, since whether the lookout has caught up depends on what schedule() left in
        // m_due.
        publish();
    }
}

bool FileLookout::Engine::takeRequests()
{
    // Emptied before the lock is taken: a look() that comes later writes it anew and the next poll
    // returns at once. Read afterwards, it could swallow the wake of a list not yet seen.
    eventfd_t count = 0;
    ::eventfd_read(m_shared.wake, &count);
    QList<QByteArray> entries;
    EntryFiles files;
    bool again = false;
    {
        const std::lock_guard lock(m_shared.mutex);
        if (m_shared.stop)
            return false;
        // A wake whose list an earlier round has already taken.
        if (!m_shared.listWaiting)
            return true;
        m_shared.listWaiting = false;
        entries = std::move(m_shared.entries);
        files = std::move(m_shared.files);
        again = std::exchange(m_shared.again, false);
        m_request = m_shared.request;
    }
    // Outside the lock, so that a long list does not hold up the window in look() or take().
    absorb(entries, files, again);
    return true;
}

// Files never looked at become due; `again`, every folder of the list too,
// and what the list no longer holds is forgotten.
void FileLookout::Engine::absorb(const QList<QByteArray>& entries, const EntryFiles& files,
                                 bool again)
{
    // Mount points are read again only here, and folders get a new file system only when the list
    // of mounts differs.
    if (again) {
        std::vector<std::string> mounts = m_probe->mountPoints();
        if (mounts != m_mounts) {
            m_mounts = std::move(mounts);
            for (auto& [key, folder] : m_folders)
                folder.fileSystem = fileSystemOf(key);
        }
    }
    // The names entered below get this number, by which prune() tells them from leftovers of
    // earlier lists.
    ++m_seen;
    // The folder it points to may have been erased by prune() since.
    m_last = nullptr;
    m_alternativeOf.clear();
    m_alternativeFor.clear();
    for (const QByteArray& entry : entries) {
        const EntryTarget target = files.target(entry);
        if (target.kind == EntryTarget::Kind::Stream)
            continue;
        const bool fixed = target.kind == EntryTarget::Kind::Nothing;
        // The reference stays good through the second enter(), which may add to the same map:
        // unordered_map does not move its elements when it grows.
        Name& known = enter(target.path, fixed, again);
        if (!target.alternative.isEmpty()) {
            enter(target.alternative, false, again);
            // Recorded before settleEntry() runs, which would otherwise mark a missing first
            // reading without waiting for the second.
            m_alternativeOf.insert(target.path, target.alternative);
            m_alternativeFor.insert(target.alternative, target.path);
        }
        // The name may be fixed, or already looked at as another entry's other reading. No changed
        // answer need follow then, so its mark is settled here.
        if (!known.entry) {
            known.entry = true;
            settleEntry(target.path, known);
        }
    }
    // Without `again`, names that left the list keep their records and marks, so a file put back
    // needs no new look.
    if (again)
        prune(m_seen);
}

// The file's record, made when new; a file no name can be is missing for good.
FileLookout::Engine::Name& FileLookout::Engine::enter(const QByteArray& file, bool fixed,
                                                      bool again)
{
    // /a/b.ogg gives the key /a/ and the name b.ogg. Without a slash the index is -1, so the key
    // is empty and the name is the whole path.
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray name = file.mid(slash + 1);
    // The same length and the same start mean the same folder, with no key built for the test.
    // With m_lastKey /a/ (3), /a/b.ogg fits (8 - 5 = 3) and /a/c/b.ogg does not (10 - 5 = 5).
    if (!m_last || file.size() - name.size() != m_lastKey.size() || !file.startsWith(m_lastKey)) {
        m_lastKey = file.left(slash + 1);
        m_last = &folderAt(m_lastKey);
    }
    Folder& folder = *m_last;
    const auto [at, added] = folder.names.try_emplace(name);
    Name& known = at->second;
    known.seen = m_seen;
    if (added) {
        if (fixed || namesNoFile(file, name)) {
            known.looked = known.missing = known.fixed = true;
        } else {
            ++folder.unlooked;
            enqueue(m_lastKey, folder);
        }
    }
    // The first name of a folder sets this for the whole folder. While a look is under way
    // enqueue() does nothing, but take() finds the flag and queues the folder.
    if (again && !folder.again) {
        folder.again = true;
        folder.failed = false;
        enqueue(m_lastKey, folder);
    }
    return known;
}

FileLookout::Engine::Folder& FileLookout::Engine::folderAt(const QByteArray& key)
{
    const auto [at, added] = m_folders.try_emplace(key);
    if (added)
        at->second.fileSystem = fileSystemOf(key);
    return at->second;
}

// The deepest mount point above the folder, by its path alone: a look there
// could hang.
std::string FileLookout::Engine::fileSystemOf(const QByteArray& folder) const
{
    std::string path = stdBytes(folder);
    if (!folder.startsWith('/'))
        path = stdBytes(pathBytes(QDir::currentPath())) + '/' + path;
    std::string best;
    for (const std::string& mount : m_mounts) {
        // A mount must end where a folder's name ends: for /mnt/music/a/, /mnt/music fits because
        // a slash follows, while /mnt/mus does not.
        const bool above =
            path.starts_with(mount) &&
            (mount.ends_with('/') || path.size() == mount.size() || path[mount.size()] == '/');
        if (above && mount.size() >= best.size())
            best = mount;
    }
    // Empty when no mount point fits, so that such folders count as one file system.
    return best;
}

// What the list no longer holds is forgotten, and its marks taken back.
void FileLookout::Engine::prune(quint64 seen)
{
    for (auto folder = m_folders.begin(); folder != m_folders.end();) {
        Folder& f = folder->second;
        std::erase_if(f.names, [&](const auto& name) {
            if (name.second.seen == seen)
                return false;
            if (!name.second.looked)
                --f.unlooked;
            mark(folder->first + name.first, false);
            return true;
        });
        // A folder that is with a looker keeps its record even when empty. Erased and entered
        // anew, it would have lost inFlight and could go to a second looker at the same time.
        if (f.names.empty() && !f.inFlight)
            folder = m_folders.erase(folder);
        else
            ++folder;
    }
}

const FileLookout::Engine::Name* FileLookout::Engine::nameAt(const QByteArray& file) const
{
    const qsizetype slash = file.lastIndexOf('/');
    const auto folder = m_folders.find(file.left(slash + 1));
    if (folder == m_folders.end())
        return nullptr;
    const auto name = folder->second.names.find(file.mid(slash + 1));
    return name == folder->second.names.end() ? nullptr : &name->second;
}

// An answer about `file` tells the mark of its entry, and of the entries
// whose other reading it is.
void FileLookout::Engine::settle(const QByteArray& file, const Name& name)
{
    settleEntry(file, name);
    if (m_alternativeFor.isEmpty())
        return;
    // Equal keys lie next to each other in a QMultiHash, so the walk can end at the first
    // different one.
    for (auto entry = m_alternativeFor.constFind(file);
         entry != m_alternativeFor.cend() && entry.key() == file; ++entry) {
        if (const Name* other = nameAt(entry.value()))
            settleEntry(entry.value(), *other);
    }
}

// Missing when neither the name as written nor its other reading, once both
// are looked at, is a regular file.
void FileLookout::Engine::settleEntry(const QByteArray& file, const Name& name)
{
    if (!name.entry || !name.looked)
        return;
    bool missing = name.missing;
    // Say a\b.ogg is missing and its other reading is a/b.ogg. Until that is looked at, nothing is
    // decided, and settle() comes back here with its answer; if it is a regular file, the entry is
    // not missing.
    if (missing && !m_alternativeOf.isEmpty()) {
        const auto alternative = m_alternativeOf.constFind(file);
        if (alternative != m_alternativeOf.cend()) {
            const Name* other = nameAt(*alternative);
            if (!other || !other->looked)
                return;
            missing = other->missing;
        }
    }
    mark(file, missing);
}

// The window's marks follow m_marked, which only this changes.
void FileLookout::Engine::mark(const QByteArray& file, bool missing)
{
    // Only a flip gets past this, so an answer that repeats the known mark is not reported.
    if (missing == m_marked.contains(file))
        return;
    if (missing)
        m_marked.insert(file);
    else
        m_marked.remove(file);
    m_changed.insert(file, missing);
}

void FileLookout::Engine::enqueue(const QByteArray& key, Folder& folder)
{
    // Keeps a folder from standing in m_due twice, or waiting there while a looker has it.
    if (folder.queued || folder.inFlight)
        return;
    folder.queued = true;
    m_due.push_back(key);
}

bool FileLookout::Engine::needsLook(const Folder& folder)
{
    // `again` outranks `failed`. Without the test of `failed`, a folder whose looker died would be
    // due at once for its unlooked names and could end one looker after another.
    return folder.again || (folder.unlooked > 0 && !folder.failed);
}

// Each due folder to a free looker, while lookers are free; on a file system
// where a look seems stuck, no more than kStuckPerFileSystem looks at a time.
void FileLookout::Engine::schedule()
{
    std::deque<QByteArray> waiting;
    while (!m_due.empty()) {
        const QByteArray key = std::move(m_due.front());
        m_due.pop_front();
        const auto at = m_folders.find(key);
        // Pruned while it waited; m_due holds keys, which outlive the record.
        if (at == m_folders.end())
            continue;
        Folder& folder = at->second;
        if (folder.inFlight || !needsLook(folder)) {
            folder.queued = false;
            continue;
        }
        // Both conditions are needed: without a stuck look the file system has no limit of its
        // own. A folder held back here does not stop those on other file systems behind it.
        if (m_stuck[folder.fileSystem] > 0 && m_busyOn[folder.fileSystem] >= kStuckPerFileSystem) {
            waiting.push_back(key);
            continue;
        }
        Looker* looker = freeLooker();
        if (!looker) {
            waiting.push_back(key);
            break;
        }
        folder.queued = false;
        dispatch(*looker, key, folder);
    }
    // The folders held back go first and those the loop did not reach follow, so the queue keeps
    // its order.
    std::move(m_due.begin(), m_due.end(), std::back_inserter(waiting));
    m_due = std::move(waiting);
}

FileLookout::Engine::Looker* FileLookout::Engine::freeLooker()
{
    int working = 0;
    for (const auto& looker : m_lookers) {
        if (!looker->busy && !looker->dead)
            return looker.get();
        // A stuck looker is not counted, so it can be replaced: with kLookers busy and one of them
        // stuck, the sum is kLookers - 1 and a new one may start.
        working += looker->busy && !looker->stuck;
    }
    if (working >= kLookers)
        return nullptr;
    std::unique_ptr<Looker> looker = startLooker();
    if (!looker)
        return nullptr;
    m_lookers.push_back(std::move(looker));
    return m_lookers.back().get();
}

std::unique_ptr<FileLookout::Engine::Looker> FileLookout::Engine::startLooker()
{
    auto looker = std::make_unique<Looker>();
    if (!m_useThreads) {
        looker->fd = startLookerProcess(m_helper);
        if (looker->fd < 0) {
            qWarning("The look for missing files cannot start %s (%s); it looks on threads.",
                     m_helper.c_str(), std::strerror(errno));
            // Stays set, so later lookers are threads too and the warning is given once.
            m_useThreads = true;
        }
    }
    if (m_useThreads) {
        looker->thread = std::make_unique<LookerThread>(m_probe);
        looker->fd = looker->thread->fd();
    }
    if (looker->fd < 0)
        return nullptr;
    ::fcntl(looker->fd, F_SETFL, ::fcntl(looker->fd, F_GETFL) | O_NONBLOCK);
    return looker;
}

bool FileLookout::Engine::dispatch(Looker& looker, const QByteArray& key, Folder& folder)
{
    LookRequest request;
    request.folder = stdBytes(key);
    // With 5 names of which 2 are unlooked, 5 > 2 holds and a NewOnly look asks for those 2; with
    // all 5 unlooked the look is Full.
    const bool anyLooked = int(folder.names.size()) > folder.unlooked;
    if (folder.again)
        request.mode = folder.stamp ? LookMode::Validate : LookMode::Full;
    else
        request.mode = anyLooked ? LookMode::NewOnly : LookMode::Full;
    if (folder.stamp)
        request.known = *folder.stamp;
    looker.names.clear();
    for (const auto& [name, known] : folder.names) {
        if (known.fixed || (request.mode == LookMode::NewOnly && known.looked))
            continue;
        // Both lists grow together, because take() matches answers to names by their position.
        looker.names.append(name);
        request.names.push_back(stdBytes(name));
        request.flags.push_back(
            std::uint8_t((known.looked ? 0 : kNewName) | (known.link ? kLinkName : 0)));
    }
    // Cleared before the look starts, so that an `again` arriving during it is seen afterwards. A
    // folder with only fixed names is cleared too, though nothing is asked.
    folder.again = false;
    if (request.names.empty())
        return false;
    folder.inFlight = true;
    looker.busy = true;
    looker.stuck = false;
    looker.mode = request.mode;
    looker.folder = key;
    looker.fileSystem = folder.fileSystem;
    ++m_busyOn[looker.fileSystem];
    looker.started = Clock::now();
    looker.toSend += framed(encode(request));
    send(looker);
    return true;
}

void FileLookout::Engine::send(Looker& looker)
{
    while (!looker.toSend.empty() && !looker.dead) {
        // MSG_NOSIGNAL makes writing to a looker that has ended an error here instead of a
        // SIGPIPE, which would end the program. Bytes the socket does not accept stay in toSend
        // until run() sees POLLOUT.
        const ssize_t n = ::send(looker.fd, looker.toSend.data(), looker.toSend.size(),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            looker.toSend.erase(0, std::size_t(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        else
            looker.dead = true;
    }
}

void FileLookout::Engine::receive(Looker& looker)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::recv(looker.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            looker.received.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The stream has ended or broken, but whole messages already received are still handled
        // below.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            looker.dead = true;
        break;
    }
    while (std::optional<std::string> message = takeMessage(looker.received)) {
        LookAnswer answer;
        // An answer to no question, one that cannot be decoded or one with the wrong number of
        // names cannot be matched, so the looker is given up.
        if (!looker.busy || !decode(*message, answer) ||
            answer.names.size() != std::size_t(looker.names.size())) {
            looker.dead = true;
            return;
        }
        take(looker, answer);
    }
}

void FileLookout::Engine::take(Looker& looker, const LookAnswer& answer)
{
    // Counted down under the name that dispatch() counted up; the folder's own may have changed
    // with the mounts since.
    if (looker.stuck)
        --m_stuck[looker.fileSystem];
    --m_busyOn[looker.fileSystem];
    looker.busy = looker.stuck = false;
    const auto at = m_folders.find(looker.folder);
    if (at == m_folders.end())
        return;
    Folder& folder = at->second;
    folder.inFlight = false;
    for (qsizetype i = 0; i < looker.names.size(); ++i) {
        const std::uint8_t bits = answer.names[std::size_t(i)];
        const auto name = folder.names.find(looker.names[i]);
        // A name without an answer keeps what was known of it, and one pruned during the look is
        // passed over.
        if (!(bits & kLooked) || name == folder.names.end())
            continue;
        Name& known = name->second;
        // Whatever is not a regular file counts as missing, a folder for example.
        const bool missing = !(bits & kRegular);
        // A first answer counts as a change even when the file is there, since an entry may be
        // waiting for this other reading.
        const bool answerChanged = missing != known.missing || !known.looked;
        if (!known.looked)
            --folder.unlooked;
        known.looked = true;
        known.missing = missing;
        known.link = bits & kLink;
        if (answerChanged)
            settle(looker.folder + looker.names[i], known);
    }
    // A stamp reported as recent is not kept, so the next look with `again` is Full instead of
    // Validate.
    const bool settled = answer.stamped && !answer.folder.recent;
    // A NewOnly look says nothing about the older names, so it may drop the stamp they were looked
    // at under but never set a new one.
    if (looker.mode != LookMode::NewOnly)
        folder.stamp = settled ? std::optional(answer.folder.stamp) : std::nullopt;
    else if (answer.stamped && !(settled && folder.stamp == answer.folder.stamp))
        folder.stamp.reset(); // changed since the other names were looked at
    // Catches names entered, or an `again` asked for, while the look was under way.
    if (needsLook(folder))
        enqueue(looker.folder, folder);
    // This looker is idle by now and counts too. There can be more than kLookers when a stuck one
    // answers after it was replaced, and the surplus ends here.
    const auto idle = std::count_if(m_lookers.begin(), m_lookers.end(),
                                    [](const auto& other) { return !other->busy; });
    if (idle > kLookers)
        looker.dead = true;
}

// A looker that ended or broke: its folder waits for the next look asked for.
void FileLookout::Engine::lose(Looker& looker)
{
    // An idle looker holds no folder and stands in neither count.
    if (looker.busy) {
        if (looker.stuck)
            --m_stuck[looker.fileSystem];
        --m_busyOn[looker.fileSystem];
        const auto at = m_folders.find(looker.folder);
        if (at != m_folders.end()) {
            at->second.inFlight = false;
            at->second.failed = true;
        }
    }
    if (looker.thread) {
        looker.thread->finish(Clock::now());
        m_leftThreads.push_back(std::move(looker.thread));
    } else {
        ::close(looker.fd);
    }
}

// Being stuck changes only the counts: the look goes on, and a late answer is still taken.
void FileLookout::Engine::markStuck(Clock::time_point now)
{
    for (const auto& looker : m_lookers) {
        if (looker->busy && !looker->stuck && now - looker->started >= kStuckAfter) {
            looker->stuck = true;
            ++m_stuck[looker->fileSystem];
        }
    }
}

int FileLookout::Engine::untilStuckMs(Clock::time_point now) const
{
    std::optional<Clock::duration> soonest;
    for (const auto& looker : m_lookers)
        if (looker->busy && !looker->stuck)
            soonest = std::min(soonest.value_or(Clock::duration::max()),
                               looker->started + kStuckAfter - now);
    // With no look left to time, -1 lets poll wait without limit.
    if (!soonest)
        return -1;
    // Rounded up: with 1.2 ms left poll waits 2 ms, as after 1 ms markStuck() would find the look
    // not yet due. A time already past gives 0.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*soonest).count();
    return int(std::clamp<long long>(ms, 0, kStuckAfter.count()));
}

void FileLookout::Engine::publish()
{
    // A stuck look is still busy, so catching up waits until it is answered or its looker is lost.
    const bool caughtUp =
        m_due.empty() && std::none_of(m_lookers.begin(), m_lookers.end(),
                                      [](const auto& looker) { return looker->busy; });
    // Reported once for a request number; the engine starts with both at 0, so a request numbered
    // 0 would not be reported.
    const bool newlyCaughtUp = caughtUp && m_request != m_reportedCaughtUp;
    if (m_changed.isEmpty() && !newlyCaughtUp)
        return;
    {
        const std::lock_guard lock(m_shared.mutex);
        // Built here, so that the window's thread only applies them.
        Findings& findings = m_shared.findings;
        for (auto change = m_changed.cbegin(); change != m_changed.cend(); ++change) {
            if (change.value())
                findings.missing.insert(change.key());
            else if (findings.missing.remove(change.key()))
                continue; // marked and taken back before the window heard of it
            // A path can come up here twice, or have lost its mark again since; whether it is in
            // `missing` tells how it stands.
            findings.changed.append(change.key());
        }
        if (newlyCaughtUp)
            findings.caughtUp = m_reportedCaughtUp = m_request;
        // Posted under the lock that the window takes on receipt (handOver).
        if (!std::exchange(m_shared.findingsWaiting, true))
            m_findingsWaiting();
    }
    m_changed.clear();
}

void FileLookout::Engine::closeLookers(Clock::time_point threadsUntil)
{
    for (auto& looker : m_lookers) {
        if (looker->thread)
            m_leftThreads.push_back(std::move(looker->thread));
        else
            ::close(looker->fd);
    }
    m_lookers.clear();
    // One point in time for all of them, not a span for each.
    for (auto& thread : m_leftThreads)
        thread->finish(threadsUntil);
    m_leftThreads.clear();
}

// The thread uses m_shared and m_engine as soon as it starts, so the class must declare it after
// both: members are built in the order of their declaration, not of this list.
FileLookout::FileLookout(QString helper, std::shared_ptr<filelook::Probe> probe,
                         std::function<void()> findingsWaiting)
    : m_shared(std::make_shared<Shared>())
    , m_engine(std::make_unique<Engine>(std::move(helper), std::move(probe), *m_shared,
                                        std::move(findingsWaiting)))
    , m_thread([this] { m_engine->run(); })
{
}

FileLookout::~FileLookout()
{
    finish(Clock::now());
}

void FileLookout::finish(Clock::time_point threadsUntil)
{
    // The first call does the work; a later one, such as the destructor's, finds the thread joined
    // and returns.
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    ::eventfd_write(m_shared->wake, 1);
    // The thread uses m_lookers until it ends, so they may be closed only after the join. Looks
    // run in the lookers, so a hanging one does not hold this up.
    m_thread.join();
    m_engine->closeLookers(threadsUntil);
}

void FileLookout::look(QList<QByteArray> entries, EntryFiles files, bool again, quint64 request)
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->listWaiting = true;
        m_shared->entries = std::move(entries);
        m_shared->files = std::move(files);
        // This call may replace a list not yet taken, so an earlier `again` is kept: true followed
        // by false still looks at the folders again. The entries and the request number are simply
        // the newest.
        m_shared->again = m_shared->again || again;
        m_shared->request = request;
    }
    ::eventfd_write(m_shared->wake, 1);
}

void FileLookout::handOver()
{
    // Holds the lock for a moment and does nothing else: publish() calls findingsWaiting with it
    // held, so that call is over once this returns.
    const std::lock_guard lock(m_shared->mutex);
}

FileLookout::Findings FileLookout::take()
{
    const std::lock_guard lock(m_shared->mutex);
    // Cleared under the same lock that empties the findings; left set, the next publish() would
    // add to them without calling the window.
    m_shared->findingsWaiting = false;
    return std::exchange(m_shared->findings, {});
}
