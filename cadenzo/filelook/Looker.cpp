/*
 * Answers look requests over a socket and starts the lookers that do so, as a helper process or on
 * a thread. serveLooks cuts the received bytes into messages, decodes each, passes it to answer
 * and sends the framed result before it takes the next. answer decides which names to look at and
 * whether the folder is stamped or read; lookAtNames then does the looking through the Probe. Both
 * starters make a socket pair, keep one end and give the looker the other, so closing the kept end
 * is what stops a looker.
 */
#include "filelook/Looker.h"

#include "fileio/Descriptor.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace filelook {
namespace {

bool isFolder(const StampLook& look)
{
    return look.stamp.kind == FolderStamp::Kind::Folder;
}

std::uint8_t answerOf(const NameLook& look)
{
    // kLooked is set even when the name is neither a regular file nor a link, so it stays distinct
    // from 0, a name not looked at.
    return kLooked | (look.regular ? kRegular : 0) | (look.link ? kLink : 0);
}

// Looks at the names at `which`: the folder read once where that answers for
// more than one; the listing's stamp goes to `out`.
void lookAtNames(const LookRequest& request, const std::vector<std::size_t>& which, Probe& probe,
                 LookAnswer& out, bool mayRead = true)
{
    if (mayRead && which.size() >= 2) {
        std::vector<std::string> names;
        names.reserve(which.size());
        for (std::size_t i : which)
            names.push_back(request.names[i]);
        const Listing listing = probe.listFolder(request.folder, names);
        out.stamped = true;
        out.folder = listing.folder;
        // The listing answers in the order of `names`, not of the request: for `which` = {1, 4},
        // listing.names[1] belongs in out.names[4].
        for (std::size_t k = 0; k < which.size(); ++k)
            out.names[which[k]] = answerOf(listing.names[k]);
        return;
    }
    for (std::size_t i : which)
        out.names[i] = answerOf(probe.lookAtFile(request.folder, request.names[i]));
}

// Picks the indexes, in rising order, of names that have at least one of the bits in `flags`;
// request.flags needs an entry for each name.
std::vector<std::size_t> flagged(const LookRequest& request, std::uint8_t flags)
{
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < request.names.size(); ++i)
        if (request.flags[i] & flags)
            which.push_back(i);
    return which;
}

std::vector<std::size_t> everyName(const LookRequest& request)
{
    std::vector<std::size_t> which(request.names.size());
    for (std::size_t i = 0; i < which.size(); ++i)
        which[i] = i;
    return which;
}

// Below what is no folder there is no file: one look says it for every name.
void lookBelowStamp(const LookRequest& request, const std::vector<std::size_t>& which, Probe& probe,
                    LookAnswer& out)
{
    if (isFolder(out.folder))
        lookAtNames(request, which, probe, out);
    else
        for (std::size_t i : which)
            out.names[i] = kLooked;
}

bool sendAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, so `done` moves on by what was taken. Without
        // MSG_NOSIGNAL a peer that has closed would raise SIGPIPE, which by default ends the whole
        // process.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

LookAnswer answer(const LookRequest& request, Probe& probe)
{
    LookAnswer out;
    // Names left at 0 were not looked at, as happens to unflagged names in NewOnly and in Validate
    // of an unchanged folder.
    out.names.assign(request.names.size(), 0);
    switch (request.mode) {
    case LookMode::Full:
        // A listing brings the folder's stamp along, so with two names or more no separate stamp
        // is taken. With one name or none the stamp comes first, because lookBelowStamp decides by
        // out.folder.
        if (request.names.size() >= 2) {
            lookAtNames(request, everyName(request), probe, out);
        } else {
            out.stamped = true;
            out.folder = probe.stampFolder(request.folder);
            lookBelowStamp(request, everyName(request), probe, out);
        }
        break;
    case LookMode::Validate: {
        out.stamped = true;
        out.folder = probe.stampFolder(request.folder);
        // A stamp marked recent counts as changed even when it equals the known one, so every name
        // is looked at again.
        const bool same = out.folder.stamp == request.known && !out.folder.recent;
        // Tested before `same`: with an unchanged stamp that is no folder, each name must still
        // get its kLooked.
        if (!isFolder(out.folder))
            lookBelowStamp(request, everyName(request), probe, out);
        else if (same)
            // Name by name: a read's newer stamp would not hold for the others.
            lookAtNames(request, flagged(request, kNewName | kLinkName), probe, out, false);
        else
            lookAtNames(request, everyName(request), probe, out);
        break;
    }
    case LookMode::NewOnly:
        // The folder's stamp is filled in here only when two or more new names lead to a listing.
        lookAtNames(request, flagged(request, kNewName), probe, out);
        break;
    }
    return out;
}

void serveLooks(int fd, Probe& probe)
{
    std::string received;
    char buffer[1 << 16];
    for (;;) {
        // Takes out all complete messages before reading again; otherwise a second request that
        // came in the same read would wait for bytes that may never come.
        while (std::optional<std::string> message = takeMessage(received)) {
            LookRequest request;
            if (!decode(*message, request))
                return;
            if (!sendAll(fd, framed(encode(answer(request, probe)))))
                return;
        }
        // An incomplete message still in `received` when the socket ends is dropped unanswered.
        const ssize_t n = fileio::readSome(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        received.append(buffer, std::size_t(n));
    }
}

int startLookerProcess(const std::string& helper)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return -1;
    fileio::UniqueFd mine(fds[0]);
    // Closed in this process on return. If a copy stayed open here, reading from `mine` would not
    // show the end when the looker dies.
    const fileio::UniqueFd theirs(fds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 is not close-on-exec, so it outlives the exec although the socket pair
    // was made with SOCK_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, theirs.get(), STDIN_FILENO);
    // Nothing else of this process goes with it: a looker left stuck must
    // not hold the instance lock or any other file open.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals pass through an exec, so the mask is emptied and the default
    // actions are restored for the helper.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = helper;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error rather than setting errno, which callers of this function
    // read.
    if (error != 0) {
        errno = error;
        return -1;
    }
    // The helper's first process only leaves its looker behind and ends.
    int status = 0;
    // Reaps the first process so that it does not stay a zombie; a signal that interrupts the wait
    // only repeats it.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // The helper exits with 1 when its fork fails and 2 when its input is no socket; neither
    // leaves an errno, so ECHILD stands for both.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        errno = ECHILD;
        return -1;
    }
    return mine.release();
}

LookerThread::LookerThread(std::shared_ptr<Probe> probe)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return;
    m_fd = fds[0];
    // The thread holds its own shares of the probe and of m_ended and never uses `this`, so it can
    // outlive the LookerThread once detached.
    m_thread = std::thread([fd = fds[1], probe = std::move(probe), ended = m_ended] {
        serveLooks(fd, *probe);
        ::close(fd);
        // Set under the mutex, or finish could test `ended`, miss the notification and sleep until
        // its time limit.
        const std::lock_guard lock(ended->mutex);
        ended->ended = true;
        ended->done.notify_all();
    });
}

LookerThread::~LookerThread()
{
    // Must leave m_thread joined or detached: destroying a joinable std::thread terminates the
    // program.
    finish(std::chrono::steady_clock::now());
}

void LookerThread::finish(std::chrono::steady_clock::time_point until)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // Returns here when the constructor made no socket pair or an earlier finish already dealt
    // with the thread.
    if (!m_thread.joinable())
        return;
    std::unique_lock lock(m_ended->mutex);
    const bool ended = m_ended->done.wait_until(lock, until, [this] { return m_ended->ended; });
    lock.unlock();
    // After `ended` a join waits only for the thread's last steps; before it, a join could wait on
    // the probe without limit.
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
}

} // namespace filelook
