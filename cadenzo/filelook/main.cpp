// cadenzo-look: a looker of cadenzo's look for missing files. Started by
// cadenzo with a socket as its standard input; it leaves its parent at once,
// so that a look stuck in a file system that never answers keeps no process
// from ending, and ends itself when the socket does.
#include "filelook/FileProbe.h"
#include "filelook/Looker.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

int main()
{
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) != 0 || !S_ISSOCK(st.st_mode)) {
        std::fputs("cadenzo-look: a helper of cadenzo, started by it alone\n", stderr);
        return 2;
    }
    const pid_t looker = ::fork();
    if (looker < 0)
        return 1;
    if (looker > 0)
        ::_exit(0);
    filelook::SystemProbe probe;
    filelook::serveLooks(STDIN_FILENO, probe);
    return 0;
}
