#include "KeyWait.h"

#include "Console.h"

#include <cerrno>
#include <csignal>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace trackroll {
namespace {

// The terminal's settings while it is switched to single keys, so that a
// signal ending the program meanwhile can still give the terminal back.
int g_terminalFd = -1;
termios g_savedTerminal{};

constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

void restoreAndRaise(int signalNumber) {
    if (g_terminalFd >= 0)
        ::tcsetattr(g_terminalFd, TCSANOW, &g_savedTerminal);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

int readOneByte(int fd) {
    unsigned char byte = 0;
    ssize_t n;
    do {
        n = ::read(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1 ? byte : -1;
}

void readKeyFromTerminal(int fd) {
    termios single{};
    if (::tcgetattr(fd, &g_savedTerminal) != 0) {
        readOneByte(fd);
        return;
    }
    single = g_savedTerminal;
    single.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    single.c_cc[VMIN] = 1;
    single.c_cc[VTIME] = 0;

    struct sigaction restoring {};
    restoring.sa_handler = restoreAndRaise;
    sigemptyset(&restoring.sa_mask);
    struct sigaction previous[std::size(kRestoringSignals)]{};
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
        ::sigaction(kRestoringSignals[i], &restoring, &previous[i]);
    g_terminalFd = fd;

    ::tcsetattr(fd, TCSANOW, &single);
    readOneByte(fd);
    ::tcsetattr(fd, TCSANOW, &g_savedTerminal);

    g_terminalFd = -1;
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
        ::sigaction(kRestoringSignals[i], &previous[i], nullptr);
}

} // namespace

void waitForKey(ConsoleInput& input) {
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
