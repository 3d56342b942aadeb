#pragma once

#include "drives/BreadthFirstWalk.h"

#include <functional>
#include <string>
#include <vector>

// The window's wait for the breadth-first walks of Scan and of a drop. Each
// walk runs on a thread of its own and hands its folders back, in its order,
// to the waiting thread, which meanwhile paints, runs its timers and takes
// the window's close, but serves no input, so no other command runs. A folder
// that never answers (a network share whose server has gone away) holds up
// the walk, never the window; closing the window abandons the wait.
class WalkWait {
public:
    enum class Outcome {
        Walked,         // to its end, or until a visit stopped it
        RootUnreadable, // rootError says why
        Abandoned,      // the window is going; the walk ends on its own, unheard
    };
    struct Result {
        Outcome outcome = Outcome::Walked;
        int rootError = 0;
    };

    WalkWait() = default;
    WalkWait(const WalkWait&) = delete;
    WalkWait& operator=(const WalkWait&) = delete;

    // drives::walkBreadthFirst, with `visit` and options.onUnreadable called on
    // this thread. Without an event loop to wait in (no application, or no
    // thread to be had) the walk runs here.
    Result walk(const std::string& root, const drives::BreadthFirstOptions& options,
                const std::function<bool(const drives::FolderView&)>& visit);
    // Ends every wait under way at once, with no further visit.
    void abandon();

private:
    struct Waiting;
    std::vector<Waiting*> m_waiting; // the innermost last
};
