/*
 * Runs one ListMaker on standard input and exits with its status.
 */
#include "ConsoleInput.h"
#include "ListMaker.h"

#include <unistd.h>

int main()
{
    trackroll::ConsoleInput input(STDIN_FILENO);
    return trackroll::ListMaker(input).run();
}
