#pragma once

#include <functional>

// Ending the program at once: exit status 0, no window's close handling.
// Tests replace it, so the code after a call must stop what it was doing.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endAtOnce() = 0;
};

// The real end; `beforeExit` lets the program let go of what it holds (the instance lock).
class ProcessEnd : public ProgramEnd {
public:
    explicit ProcessEnd(std::function<void()> beforeExit = {});
    [[noreturn]] void endAtOnce() override;

private:
    std::function<void()> m_beforeExit;
};
