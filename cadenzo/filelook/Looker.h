#pragma once

#include "filelook/FileProbe.h"
#include "filelook/LookMessages.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// A looker answers the look requests that come on its socket, one at a time,
// until the socket ends. It runs as a process of its own (the program
// cadenzo-look), so that a look the file system never answers holds neither
// a thread of the program nor its end; or, with a given probe, on a thread.
namespace filelook {

// What a looker does for one request: as few looks as the request allows.
LookAnswer answer(const LookRequest& request, Probe& probe);

// Answers the requests that come on `fd` until it ends or breaks.
void serveLooks(int fd, Probe& probe);

// Starts `helper` as a looker process that no process waits for (it leaves
// its parent at once). The socket to it, or -1 with errno.
int startLookerProcess(const std::string& helper);

// A looker on a thread of this process, with its probe.
class LookerThread {
public:
    explicit LookerThread(std::shared_ptr<Probe> probe);
    ~LookerThread(); // finish() with no wait, if not done before
    LookerThread(const LookerThread&) = delete;
    LookerThread& operator=(const LookerThread&) = delete;

    // The socket to the thread; -1 when it could not be made.
    int fd() const { return m_fd; }
    // Closes the socket, which ends the thread once its look is over, and
    // waits for that until `until` at most; a thread stuck in its probe is
    // left to end alone, touching nothing but its own.
    void finish(std::chrono::steady_clock::time_point until);

private:
    struct Ended {
        std::mutex mutex;
        std::condition_variable done;
        bool ended = false;
    };
    int m_fd = -1;
    std::shared_ptr<Ended> m_ended = std::make_shared<Ended>();
    std::thread m_thread;
};

} // namespace filelook
