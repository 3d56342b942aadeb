#include "seams/SpawnStarter.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The attributes of a detached start: a session of its own, so the player
// outlives a closed terminal and ignores its keys; nothing blocked or ignored
// is passed on from this program's threads.
class DetachedAttributes {
public:
    DetachedAttributes()
    {
        posix_spawnattr_init(&m_attr);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigmask(&m_attr, &none);
        posix_spawnattr_setsigdefault(&m_attr, &all);
        posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETSIGDEF);
    }
    ~DetachedAttributes() { posix_spawnattr_destroy(&m_attr); }
    DetachedAttributes(const DetachedAttributes&) = delete;
    DetachedAttributes& operator=(const DetachedAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &m_attr; }

private:
    posix_spawnattr_t m_attr;
};

// Standard input from /dev/null: the player is not to read the user's terminal.
class QuietInput {
public:
    QuietInput()
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    ~QuietInput() { posix_spawn_file_actions_destroy(&m_actions); }
    QuietInput(const QuietInput&) = delete;
    QuietInput& operator=(const QuietInput&) = delete;
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

bool holdsNul(const QByteArray& word)
{
    return word.contains('\0');
}

QByteArray searchPath()
{
    if (const char* path = std::getenv("PATH"))
        return path;
    // What execvp searches when PATH is unset.
    QByteArray fallback(qsizetype(::confstr(_CS_PATH, nullptr, 0)), '\0');
    ::confstr(_CS_PATH, fallback.data(), size_t(fallback.size()));
    return fallback.first(qstrlen(fallback.constData()));
}

// The files a program name stands for, in the order they are tried. A name
// without a slash is looked for in the folders of PATH; unlike execvp, an empty
// or relative entry is skipped, so the current folder is never searched.
QList<QByteArray> candidates(const QByteArray& program)
{
    if (program.contains('/'))
        return {program};
    QList<QByteArray> files;
    for (const QByteArray& folder : searchPath().split(':')) {
        if (folder.startsWith('/'))
            files.append(folder + '/' + program);
    }
    return files;
}

// Errors after which execvp goes on to the next folder of PATH.
bool triesNextFolder(int error)
{
    return error == ENOENT || error == EACCES || error == ENOTDIR || error == ESTALE ||
           error == ENODEV || error == ETIMEDOUT;
}

// Waits for the child in the background, so its end leaves no zombie.
void reapWhenDone(pid_t pid)
{
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

fileio::Result SpawnStarter::start(const QByteArray& program, const QList<QByteArray>& arguments)
{
    if (program.isEmpty())
        return fileio::Result::failure(tr("No program was given").toStdString());
    if (holdsNul(program) || std::any_of(arguments.begin(), arguments.end(), holdsNul))
        return fileio::Result::fromError(EINVAL);

    std::vector<char*> argv;
    argv.reserve(size_t(arguments.size()) + 2);
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    const DetachedAttributes attributes;
    const QuietInput input;
    pid_t pid = 0;
    int error = ENOENT;
    bool denied = false;
    for (const QByteArray& file : candidates(program)) {
        // glibc reports a failed exec (missing, not executable) as the result.
        error = ::posix_spawn(&pid, file.constData(), input.get(), attributes.get(), argv.data(),
                              environ);
        if (error == 0) {
            reapWhenDone(pid);
            return fileio::Result::success();
        }
        denied = denied || error == EACCES;
        if (!triesNextFolder(error))
            break;
    }
    // As execvp: a file found but not executable is the reason, before any later miss.
    if (denied && triesNextFolder(error))
        error = EACCES;
    return fileio::Result::fromError(error);
}
