/*
 * Carries a device copy out in two steps, each on a worker thread. survey() makes the plan,
 * compares it with the target, collects clashes and adds up the room needed; copy() copies the
 * songs one by one and writes the playlist last, as only then is it known which songs arrived.
 * Between the two, replaceClash() takes the answers. run() starts a step, and poll(), on the
 * object's thread, joins it and emits its end signal. Plan, states and report are shared without a
 * lock, so they belong to the worker until that signal.
 */
#include "devicecopy/DeviceCopy.h"

#include "devicecopy/FatName.h"
#include "devicecopy/SongTags.h"
#include "fileio/AtomicReplace.h"
#include "fileio/FileStatus.h"
#include "fileio/Folders.h"
#include "fileio/Paths.h"
#include "files/FileRead.h"
#include "files/FileRefusals.h"
#include "files/PathConversion.h"
#include "files/PlaylistFile.h"
#include "files/ResultText.h"
#include "text/ShownText.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSocketNotifier>
#include <cerrno>
#include <sys/eventfd.h>

namespace {

constexpr char kNewFilePrefix[] = ".cadenzo-";

// FAT keeps a file's time to two seconds, so a time read back from it may
// differ by that much from the time that was set.
bool sameFile(const fileio::FileFacts& one, const fileio::FileFacts& other)
{
    // Milliseconds by which `one` is the later: 10.0 s against 11.5 s gives -1000 - 500 = -1500,
    // still the same file, while a full 2000 either way is not.
    const qint64 apart = (qint64(one.modified.tv_sec) - qint64(other.modified.tv_sec)) * 1000 +
                         (one.modified.tv_nsec - other.modified.tv_nsec) / 1000000;
    return one.size == other.size && apart > -2000 && apart < 2000;
}

quint64 roundedUp(quint64 bytes, quint64 block)
{
    // 5000 bytes in blocks of 4096 take (5000 + 4095) / 4096 = 2 blocks, 8192 bytes. The test also
    // avoids a division by zero.
    return block > 1 ? (bytes + block - 1) / block * block : bytes;
}

QString sizeText(quint64 bytes)
{
    return QLocale().formattedDataSize(qint64(bytes));
}

} // namespace

DeviceCopy::DeviceCopy(QList<PlaylistEntry> entries, EntryFiles files, CopyChoices choices,
                       CopySystem system)
    : m_entries(std::move(entries))
    , m_files(std::move(files))
    , m_choices(std::move(choices))
    , m_system(std::move(system))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &DeviceCopy::poll);
    // The end of a step wakes the object's thread at once.
    m_wake.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (m_wake.isOpen()) {
        m_woken = new QSocketNotifier(m_wake.get(), QSocketNotifier::Read, this);
        connect(m_woken, &QSocketNotifier::activated, this, &DeviceCopy::poll);
    }
    if (!m_system.tags)
        m_system.tags = [&module = programTagModule()](const QByteArray& path) {
            return module.read(path);
        };
}

DeviceCopy::~DeviceCopy()
{
    // Cancelled first, so that the join waits for the step's next look at m_cancel and not for all
    // the remaining songs. A std::thread destroyed while joinable would end the program.
    cancel();
    if (m_thread.joinable())
        m_thread.join();
    delete m_woken; // before its eventfd closes
}

// The step's thread calls no Qt: it leaves its progress and its end in
// atomics, which a timer on the object's own thread looks at and signals.
void DeviceCopy::run(void (DeviceCopy::*step)(), void (DeviceCopy::*done)())
{
    if (m_thread.joinable())
        m_thread.join();
    m_done = done;
    // Cleared before the thread starts, or poll() could take the last step's end for this one's.
    m_stepOver = false;
    m_thread = std::thread([this, step] {
        (this->*step)();
        // Pairs with the acquire in poll(): whoever reads true also sees all that the step wrote
        // before.
        m_stepOver.store(true, std::memory_order_release);
        if (m_wake.isOpen())
            static_cast<void>(::eventfd_write(m_wake.get(), 1)); // the timer finds it else
    });
    m_poll.start();
}

void DeviceCopy::poll()
{
    // Read before the counters: once this is true they no longer change, so the last progressed()
    // carries the final numbers.
    const bool over = m_stepOver.load(std::memory_order_acquire);
    const int songs = m_songsDone.load();
    const quint64 bytes = m_bytesDone.load();
    if (songs != m_songsShown || bytes != m_bytesShown) {
        m_songsShown = songs;
        m_bytesShown = bytes;
        emit progressed(songs, bytes);
    }
    // Timer and notifier both lead here; after the join the thread is no longer joinable, so the
    // end signal goes out once per step.
    if (!over || !m_thread.joinable())
        return;
    eventfd_t woken = 0;
    if (m_wake.isOpen())
        static_cast<void>(::eventfd_read(m_wake.get(), &woken)); // only empties it
    m_poll.stop();
    m_thread.join();
    (this->*m_done)();
}

void DeviceCopy::startSurvey()
{
    run(&DeviceCopy::survey, &DeviceCopy::surveyed);
}

void DeviceCopy::startCopy()
{
    run(&DeviceCopy::copy, &DeviceCopy::finished);
}

QByteArray DeviceCopy::targetPath(const QByteArray& name) const
{
    return qtBytes(fileio::joinPath(stdView(m_choices.target), stdView(name)));
}

void DeviceCopy::survey()
{
    m_plan = planCopy(m_entries, m_files, m_choices, m_system.look);
    m_report.notCopied = m_plan.leftOut;
    const std::string target = stdBytes(m_choices.target);
    const fileio::FileKindAt kind = fileio::fileKindAt(target);
    if (kind.kind != fileio::FileKind::Folder) {
        m_refusal = tr("The folder \"%1\" cannot be used: %2")
                        .arg(shownText(m_choices.target),
                             kind.kind ? QString::fromStdString(fileio::errorText(ENOTDIR))
                                       : QString::fromStdString(fileio::errorText(kind.error)));
        return;
    }
    if (fileio::isReadOnlyFolder(target)) {
        m_refusal = tr("The folder \"%1\" is read-only.").arg(shownText(m_choices.target));
        return;
    }

    m_songInfo.resize(m_plan.songs.size());
    m_states.resize(m_plan.songs.size());
    quint64 block = 1;
    // Where the free space cannot be told, the check at the end is skipped and the sizes are not
    // rounded.
    const std::optional<fileio::FreeSpace> free = m_system.freeSpace(target);
    if (free)
        block = free->block;
    quint64 needed = 0;
    for (qsizetype i = 0; i < m_plan.songs.size() && !m_cancel; ++i) {
        const PlannedSong& song = m_plan.songs.at(i);
        int error = 0;
        const std::optional<fileio::FileFacts> there =
            fileio::regularFileFacts(stdBytes(targetPath(song.name)), error);
        SongState& state = m_states[i];
        if (there && sameFile(*there, song.facts)) {
            state.plan = Plan::Unchanged;
            continue;
        }
        // Only ENOENT means that the name is free; with any other error the song alone is refused,
        // not the whole copy.
        if (!there && error != ENOENT) {
            state.plan = Plan::Refused;
            state.reason = error == EISDIR ? tr("a folder of its name is in the target")
                                           : QString::fromStdString(fileio::errorText(error));
            continue;
        }
        // A clash counts with its full size below whatever the answer will be, and the size of the
        // file there is not taken off.
        if (there) {
            state.plan = Plan::Clash;
            m_clashes.append({int(i), song.name});
        }
        ++m_songsToCopy;
        m_bytesToCopy += song.facts.size;
        needed += roundedUp(song.facts.size, block);
    }

    QByteArray listThere;
    const bool listFound = readWholeFile(targetPath(m_plan.listName), listThere).ok();
    if (m_choices.extinf)
        readTitles(listFound ? listThere : QByteArray());
    const QByteArray listText = copyListText(m_plan, m_entries, m_songInfo, m_choices);
    // An identical playlist raises no question. The -1 stands for the playlist in replaceClash().
    if (listFound && listThere != listText) {
        m_listClash = true;
        m_clashes.append({-1, m_plan.listName});
    }
    needed += roundedUp(quint64(listText.size()), block);
    if (free && needed > free->bytes) {
        m_refusal = tr("There is not room enough in \"%1\": the copy needs %2, %3 are free, %4 "
                       "more are needed. Nothing was copied.")
                        .arg(shownText(m_choices.target), sizeText(needed), sizeText(free->bytes),
                             sizeText(needed - free->bytes));
    }
}

// The songs' titles and lengths. A song unchanged in the target keeps what
// the playlist there says of it, as its tags are those it had then: a second
// copy of an unchanged list reads no song.
void DeviceCopy::readTitles(const QByteArray& listThere)
{
    PlaylistContents earlier;
    if (m_choices.format == CopyListFormat::PLS)
        static_cast<void>(decodePls(listThere, earlier)); // a full list still tells its titles
    else
        static_cast<void>(decodeM3u(listThere, earlier));
    // Keyed by the name below the target, with the playlist's separator turned back to '/' as the
    // plan has it: Rock\a.mp3 is found as Rock/a.mp3.
    QHash<QByteArray, SongInfo> told;
    for (const PlaylistEntry& entry : std::as_const(earlier.entries)) {
        if (!entry.info().isEmpty())
            told.insert(QByteArray(entry.text()).replace(m_choices.separator, '/'), entry.info());
    }
    for (qsizetype i = 0; i < m_plan.songs.size() && !m_cancel; ++i) {
        const PlannedSong& song = m_plan.songs.at(i);
        const auto known = told.constFind(song.name);
        m_songInfo[i] = m_states.at(i).plan == Plan::Unchanged && known != told.cend()
                            ? *known
                            : extinfSong(song.source, m_system.tags(song.source),
                                         m_entries.at(song.row).info());
    }
}

void DeviceCopy::replaceClash(int clash, bool replace)
{
    const Clash& which = m_clashes.at(clash);
    if (which.song < 0)
        m_replaceList = replace;
    else
        m_states[which.song].replace = replace;
}

bool DeviceCopy::targetFull(int error) const
{
    // Errors that the next song would most likely meet too, so copy() stops at them; at others,
    // such as EACCES, it goes on.
    return error == ENOSPC || error == EDQUOT || error == EROFS || error == EIO;
}

// A name beside `name` that nothing in the plan or the target holds; with
// `same`, also one that already holds that very file (from an earlier copy).
QByteArray DeviceCopy::freeNameBeside(const QByteArray& name, const fileio::FileFacts* same) const
{
    // "Rock/a.mp3" splits into "Rock/" and "a.mp3"; without a slash the index is -1, the folder
    // empty and the file the whole name.
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = name.left(slash + 1);
    const QByteArray file = name.mid(slash + 1);
    for (int n = 2;; ++n) {
        const QByteArray candidate = folder + numberedName(file, n);
        const QString key = fatNameKey(candidate);
        // Covers songs not yet copied as well, which the target cannot show; taking the name of
        // one would make a new clash.
        const bool planned =
            std::any_of(m_plan.songs.cbegin(), m_plan.songs.cend(),
                        [&key](const PlannedSong& song) { return fatNameKey(song.name) == key; }) ||
            fatNameKey(m_plan.listName) == key;
        if (planned)
            continue;
        int error = 0;
        const auto there = fileio::regularFileFacts(stdBytes(targetPath(candidate)), error);
        // A name that cannot be looked at, or that a folder holds, counts as taken. With `same`,
        // an earlier copy's "a (2).mp3" is found again instead of adding an "a (3).mp3".
        if ((!there && error == ENOENT) || (there && same && sameFile(*there, *same)))
            return candidate;
    }
}

void DeviceCopy::copy()
{
    m_copiedSong.fill(false, m_plan.songs.size());
    quint64 bytesDone = 0;
    int songsDone = 0;
    bool stopped = false;
    for (qsizetype i = 0; i < m_plan.songs.size(); ++i) {
        const PlannedSong& song = m_plan.songs.at(i);
        const SongState& state = m_states.at(i);
        // The loop runs on after a stop, so that each remaining song is accounted for: unchanged
        // ones count as present, the others go into the report.
        if (m_cancel || stopped) {
            m_report.cancelled = m_cancel;
            if (state.plan != Plan::Unchanged)
                m_report.notCopied.append({song.row, m_entries.at(song.row).text(),
                                           m_cancel ? tr("the copy was cancelled")
                                                    : tr("the target could take no more")});
            m_copiedSong[i] = state.plan == Plan::Unchanged;
            m_report.unchanged += state.plan == Plan::Unchanged;
            continue;
        }
        if (state.plan == Plan::Unchanged) {
            ++m_report.unchanged;
            m_copiedSong[i] = true;
            continue;
        }
        if (state.plan == Plan::Refused) {
            m_report.notCopied.append({song.row, m_entries.at(song.row).text(), state.reason});
            continue;
        }
        // A longer list is the sign that the song failed. m_lastError alone would not do, as
        // copySong() can return early without setting it.
        const int before = m_report.notCopied.size();
        copySong(int(i), bytesDone, songsDone);
        if (m_report.notCopied.size() > before && !m_cancel)
            stopped = targetFull(m_lastError);
    }
    m_report.cancelled = m_report.cancelled || m_cancel;
    // A cancelled copy leaves the playlist unwritten; one stopped by a full target still tries to
    // write a list of the songs that arrived.
    if (!m_report.cancelled)
        writeList();
    // A copy that wrote nothing has nothing to flush, and the flush of a busy
    // disk waits for every other program's writes too.
    if (!m_wrote)
        return;
    // Also after a cancel, for the songs already copied: without the flush their data may still be
    // in memory only when the device is pulled out.
    if (fileio::Result synced = fileio::syncFileSystemOf(stdBytes(m_choices.target)); !synced)
        m_report.listFailure = tr("The target could not be flushed: %1").arg(resultText(synced));
}

void DeviceCopy::copySong(int song, quint64& bytesDone, int& songsDone)
{
    PlannedSong& planned = m_plan.songs[song];
    const SongState& state = m_states.at(song);
    const PlaylistEntry& entry = m_entries.at(planned.row);
    fileio::CopyRules rules;
    rules.atTarget = state.replace ? fileio::AtTarget::Replace : fileio::AtTarget::Keep;
    rules.newFilePrefix = kNewFilePrefix;
    rules.chunk = m_system.chunk;
    rules.words = fileRefusals();
    if (state.plan == Plan::Clash && !state.replace) {
        // Changed in the plan itself, so writeList() lists the song by the name it really got.
        planned.name = freeNameBeside(planned.name, &planned.facts);
        int error = 0;
        // freeNameBeside() returns a name in use only when it holds this very file, so a file
        // found here needs no copy.
        if (fileio::regularFileFacts(stdBytes(targetPath(planned.name)), error)) {
            ++m_report.unchanged;
            m_copiedSong[song] = true;
            return;
        }
    }
    const std::string target = stdBytes(targetPath(planned.name));
    fileio::Result result = fileio::makeFolders(fileio::folderOf(target), 0777);
    if (result) {
        // `copied` counts within this song, so the bytes of the songs before are added. Returning
        // false ends the copy, which then shows below as ECANCELED.
        const quint64 start = bytesDone;
        result =
            fileio::copyWhole(stdBytes(planned.source), target, rules, [&](std::uint64_t copied) {
                m_bytesDone.store(start + copied);
                if (m_system.chunkDone)
                    m_system.chunkDone(start + copied);
                return !m_cancel.load();
            });
    }
    m_lastError = result.error();
    if (!result) {
        if (result.error() != ECANCELED)
            m_report.notCopied.append({planned.row, entry.text(), resultText(result)});
        else
            m_report.notCopied.append({planned.row, entry.text(), tr("the copy was cancelled")});
        return;
    }
    m_copiedSong[song] = true;
    m_wrote = true;
    ++m_report.copied;
    m_report.copiedBytes += planned.facts.size;
    // The size from the survey, not the count of the last chunk, so the sum matches m_bytesToCopy.
    bytesDone += planned.facts.size;
    ++songsDone;
    m_songsDone.store(songsDone);
    m_bytesDone.store(bytesDone);
}

void DeviceCopy::writeList()
{
    // Works on a copy: rows of songs that did not arrive become kLeftOut and drop out of the text,
    // while m_plan keeps them.
    CopyPlan written = m_plan;
    for (int& song : written.songOfRow) {
        if (song >= 0 && !m_copiedSong.at(song))
            song = CopyPlan::kLeftOut;
    }
    const QByteArray text = copyListText(written, m_entries, m_songInfo, m_choices);
    QByteArray name = m_plan.listName;
    if (m_listClash && !m_replaceList)
        name = freeNameBeside(name, nullptr);
    QByteArray there;
    // A list already there with the same bytes is reported by its name but not written again, and
    // m_wrote stays as the songs left it.
    if (readWholeFile(targetPath(name), there).ok() && there == text) {
        m_report.listName = name;
        return;
    }
    fileio::ReplaceRules rules;
    rules.atName = fileio::AtName::RefuseLink;
    rules.newFilePrefix = kNewFilePrefix;
    rules.words = fileRefusals();
    if (fileio::Result result =
            fileio::replaceFile(stdBytes(targetPath(name)), stdView(text), rules);
        !result) {
        m_report.listFailure = tr("The playlist \"%1\" could not be written: %2")
                                   .arg(shownText(name), resultText(result));
        return;
    }
    m_wrote = true;
    m_report.listName = name;
}
