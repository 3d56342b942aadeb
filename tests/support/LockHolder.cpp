// Another cadenzo as far as the lock can tell: on the line "go" it tries the
// lock (at its usual place, or at the path given), says "held", "busy" or
// "failed: <reason>", and holds what it got until its standard input ends.
#include "seams/SingleInstance.h"

#include <QFile>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    auto instance = argc > 1 ? std::make_unique<SingleInstance>(QFile::decodeName(argv[1]))
                             : std::make_unique<SingleInstance>();
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    if (instance->acquire())
        std::printf("held\n");
    else if (instance->heldElsewhere())
        std::printf("busy\n");
    else
        std::printf("failed: %s\n", instance->failure().toLocal8Bit().constData());
    std::fflush(stdout);
    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
}
