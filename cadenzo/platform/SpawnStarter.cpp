#include "SpawnStarter.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SpawnStarter", text);
}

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

// Waits for the child in the background, so its end leaves no zombie.
void reapWhenDone(pid_t pid)
{
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

StartResult SpawnStarter::start(const QByteArray& program, const QList<QByteArray>& arguments)
{
    if (program.isEmpty())
        return StartResult::failure(tr("No program was given"));
    if (holdsNul(program) || std::any_of(arguments.begin(), arguments.end(), holdsNul))
        return StartResult::failure(QString::fromLocal8Bit(std::strerror(EINVAL)));

    std::vector<char*> argv;
    argv.reserve(size_t(arguments.size()) + 2);
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    const DetachedAttributes attributes;
    const QuietInput input;
    pid_t pid = 0;
    // glibc reports a failed exec (missing, not executable) as the result.
    const int error = program.contains('/')
                          ? ::posix_spawn(&pid, program.constData(), input.get(), attributes.get(),
                                          argv.data(), environ)
                          : ::posix_spawnp(&pid, program.constData(), input.get(), attributes.get(),
                                           argv.data(), environ);
    if (error != 0)
        return StartResult::failure(QString::fromLocal8Bit(std::strerror(error)));
    reapWhenDone(pid);
    return StartResult::success();
}
