#include "KeyWait.h"

#include "Console.h"
#include "fileio/Descriptor.h"

#include <cerrno>
#include <csignal>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace trackroll {
namespace {

// The terminal's settings while it is switched to single keys, so that a
// signal ending or stopping the program meanwhile can give the terminal back.
int g_terminalFd = -1;
termios g_savedTerminal{};
termios g_singleKey{};

constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

void restoreAndRaise(int signalNumber)
{
    const int savedErrno = errno;
    ::tcsetattr(g_terminalFd, TCSANOW, &g_savedTerminal);
    ::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signalNumber);
    // Only a stop comes back here, once the program is continued: single keys again.
    ::signal(signalNumber, restoreAndRaise);
    ::tcsetattr(g_terminalFd, TCSANOW, &g_singleKey);
    errno = savedErrno;
}

int readOneByte(int fd)
{
    char byte = 0;
    return fileio::readSome(fd, &byte, 1) == 1 ? static_cast<unsigned char>(byte) : -1;
}

void readKeyFromTerminal(int fd)
{
    if (::tcgetattr(fd, &g_savedTerminal) != 0) {
        readOneByte(fd);
        return;
    }
    g_singleKey = g_savedTerminal;
    g_singleKey.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    g_singleKey.c_cc[VMIN] = 1;
    g_singleKey.c_cc[VTIME] = 0;
    g_terminalFd = fd;

    struct sigaction restoring {};
    restoring.sa_handler = restoreAndRaise;
    sigemptyset(&restoring.sa_mask);
    struct sigaction previous[std::size(kRestoringSignals)]{};
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
        ::sigaction(kRestoringSignals[i], &restoring, &previous[i]);

    ::tcsetattr(fd, TCSANOW, &g_singleKey);
    readOneByte(fd);
    ::tcsetattr(fd, TCSANOW, &g_savedTerminal);

    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
        ::sigaction(kRestoringSignals[i], &previous[i], nullptr);
}

} // namespace

void waitForKey(ConsoleInput& input)
{
    printText("Press any key to continue . . . ");
    if (::isatty(input.fd())) {
        // A terminal hands over whole lines, so the answer's line end is already here.
        input.skipRestOfBufferedLine();
        if (input.hasBuffered())
            input.readByte();
        else
            readKeyFromTerminal(input.fd());
    } else {
        input.skipRestOfLine();
        input.readByte();
    }
    printLine("");
}

} // namespace trackroll
