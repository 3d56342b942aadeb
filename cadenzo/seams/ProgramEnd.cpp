/*
 * Runs the callback, then flushes stdio itself because _Exit() skips destructors and exit
 * handlers.
 */
#include "seams/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

ProcessEnd::ProcessEnd(std::function<void()> beforeExit)
    : m_beforeExit(std::move(beforeExit))
{
}

void ProcessEnd::endAtOnce()
{
    if (m_beforeExit)
        m_beforeExit();
    std::fflush(nullptr);
    std::_Exit(0);
}
