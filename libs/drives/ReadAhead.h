#pragma once

#include "drives/FolderEntries.h"
#include "drives/FolderReader.h"
#include "drives/MountBoundary.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace drives {

// A subfolder opened and read as a walk would open and read it itself.
struct FolderReadAhead {
    FolderReader::Subfolder folder; // with keepOpen, an open descriptor is the taker's to close
    bool read = false;              // whole; else readError says why and entries hold what was read
    int readError = 0;
    FolderEntries entries; // sorted when the work says so
};

// Threads that open and read the folders a walk will visit next, so that on a
// drive where every folder read waits (a network share, a cold disk) several
// wait at once. The walk keeps its own order and asks for each folder when its
// turn comes: taken if it was read ahead, else read by the walk itself. While
// it waits for a folder a thread is reading, the walk reads another asked
// for, so that on a busy machine it neither sleeps nor wakes often. At most
// `window` folders are asked for and not yet taken, so memory and descriptors
// stay bounded however large the tree. Only the walk's thread calls it.
class ReadAhead {
public:
    // Where a folder comes in the walk's order: compared element by element, smaller first.
    using Place = std::vector<std::uint32_t>;

    struct Work {
        ReadRules rules;
        dev_t device = 0;      // the walk's file system; a folder elsewhere is never opened
        bool keepOpen = false; // hand the folder's descriptor over instead of closing it
        bool sort = false;
        NameBefore order; // with sort; called from the reading threads and the walk's
        // Asked again where a request needs no look: a mount since the request needs one.
        const MountBoundary* boundary = nullptr;
        bool endMarked = false; // see FileSystemKind
    };

    // `threads` read, the walk's own among them, so one fewer is started; with
    // none started every take finds nothing. The window is kept to a quarter
    // of the descriptors the process has to spare.
    ReadAhead(Work work, unsigned threads, std::size_t window);
    // Waits for the reads under way; what was read and not taken is closed.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    struct Request {
        std::string path; // full, as taken
        Place place;
        // Opened as the part of `path` from `below` on, below this open
        // folder, which the walk keeps open until it takes or forgets the
        // folder; else by the full path. One too long to open is left to the walk.
        int parentFd = -1;
        std::size_t below = 0;
        bool look = true; // see FolderReader::openSubfolder
    };

    bool running() const { return !m_threads.empty(); }
    // How many more folders may be asked for now: none until a quarter of the window is free.
    std::size_t room() const;
    // Asks for them all at once (one lock, one wake-up); empties `requests`.
    void ask(std::vector<Request>& requests);
    // The folder read ahead; null when it was not asked for or no thread has
    // started on it yet (it is then no longer asked for). Waits for a read
    // under way. Good until the next take; the entries the walk swaps into
    // it are used again for later reads.
    FolderReadAhead* take(std::string_view path);
    // Takes it and closes what it left open.
    void forget(std::string_view path);
    // Closes a descriptor the walk is done with, in a reading thread where
    // there are any: a folder's close costs about as much as its open.
    void closeLater(int fd);

    // The threads to read with for `asked` (0: one a processor), the walk's
    // own among them; at most 8.
    static unsigned threadsFor(unsigned asked);
    // Whether the walk's own open failed for want of descriptors, which
    // stopping the read-ahead gives back.
    static bool outOfDescriptors(int error);

private:
    // A slot's state and the number of the request it holds, in one word, so
    // that a thread can never claim a slot the walk took and asked for anew.
    enum State : std::uint32_t { Free, Asked, Reading, Read };
    struct Slot {
        std::atomic<std::uint32_t> word{Free};
        std::string path;
        int parentFd = -1;
        std::size_t below = 0;
        bool look = true;
        bool leftToTheWalk = false; // failed for want of descriptors, which the walk may have
        FolderReadAhead result;
    };
    struct Queued {
        std::uint32_t slot;
        std::uint32_t word; // as asked
    };

    void serve();
    void readOne(const Slot& slot, FolderReader& reader, FolderReadAhead& out) const;
    bool readAlready(std::uint32_t index);
    void waitForRead(std::uint32_t index);
    bool readLastAsked();
    void release(std::unordered_map<std::string_view, std::uint32_t>::iterator found);

    const Work m_work;
    const std::size_t m_window;
    const std::size_t m_threadCount;

    // The walk's own: which slots hold what. A slot is the threads' only
    // from their claim until it is read.
    std::unique_ptr<Slot[]> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::unordered_map<std::string_view, std::uint32_t> m_byPath; // into the slot's path
    std::uint32_t m_requests = 0;
    std::vector<std::pair<Place, Queued>> m_toQueue;
    std::unique_ptr<FolderReader> m_walkReader; // with threads only
    std::vector<int> m_closeLater;              // handed to the threads with the next batch
    FolderReadAhead m_taken;

    // Shared, under m_mutex. The threads take several folders a turn and the
    // walk asks for several at once, so that neither waits on the other often.
    std::mutex m_mutex;
    std::condition_variable m_asked;
    // Asked for, first in the walk's order first; a slot the walk took itself stays until skipped.
    std::map<Place, Queued> m_queue;
    std::vector<int> m_toClose;
    std::size_t m_sleeping = 0;
    std::atomic<bool> m_stopping{false};

    // The slot the walk waits to see read, if any; woken only then.
    std::atomic<std::int64_t> m_awaited{-1};
    std::mutex m_waitMutex;
    std::condition_variable m_read;

    std::vector<std::thread> m_threads;
};

} // namespace drives
