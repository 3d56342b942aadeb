#pragma once

// The test's own effective user, lowered to an unprivileged one while it
// lives, so that permissions hold: root reads every folder. The change holds
// for every thread of the process.
class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    // Whether permissions now hold for this process.
    bool holds() const { return !m_wasRoot || m_lowered; }

private:
    bool m_wasRoot;
    bool m_lowered;
};
