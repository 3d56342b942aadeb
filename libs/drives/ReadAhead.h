#pragma once

#include "drives/FolderEntries.h"
#include "drives/FolderReader.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unordered_map>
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
// turn comes: taken if it was read ahead, else read by the walk itself. At most
// `window` folders are asked for and not yet taken, so memory and descriptors
// stay bounded however large the tree.
class ReadAhead {
public:
    // Where a folder comes in the walk's order: compared element by element, smaller first.
    using Place = std::vector<std::uint32_t>;

    struct Work {
        ReadRules rules;
        dev_t device = 0;      // the walk's file system; a folder elsewhere is only opened
        bool keepOpen = false; // hand the folder's descriptor over instead of closing it
        bool sort = false;
        NameBefore order; // with sort; called from the reading threads
    };

    // `threads` below 2 starts no thread: every take then finds nothing. The
    // window is kept to a quarter of the descriptors the process has to spare.
    ReadAhead(Work work, unsigned threads, std::size_t window);
    // Waits for the reads under way; what was read and not taken is closed.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    struct Request {
        std::string path; // full; one too long for the system to open whole is left to the walk
        Place place;
    };

    bool running() const { return !m_threads.empty(); }
    // How many more folders may be asked for now: none until a quarter of the window is free.
    std::size_t room();
    // Asks for them all at once (one lock, one wake-up); empties `requests`.
    void ask(std::vector<Request>& requests);
    // The folder read ahead; nothing when it was not asked for or no thread
    // has started on it yet (it is then no longer asked for). Waits for a
    // read under way.
    std::optional<FolderReadAhead> take(const std::string& path);
    // Takes it and closes what it left open.
    void forget(const std::string& path);

    // The reading threads for `asked` (0: one a processor), at most 8.
    static unsigned threadsFor(unsigned asked);
    // Whether the walk's own open failed for want of descriptors, which
    // stopping the read-ahead gives back.
    static bool outOfDescriptors(int error);

private:
    enum class State { Asked, Reading, Read };
    struct Slot {
        State state = State::Asked;
        bool leftToTheWalk = false; // failed for want of descriptors, which the walk may have
        Place place;
        FolderReadAhead result;
    };

    void serve();
    void readOne(const std::string& path, FolderReader& reader, FolderReadAhead& out) const;

    const Work m_work;
    const std::size_t m_window;
    std::mutex m_mutex;
    std::condition_variable m_asked; // a folder asked for, or the end
    std::condition_variable m_read;  // a folder read
    std::unordered_map<std::string, Slot> m_slots;
    std::map<Place, std::string>
        m_queue; // asked for and not yet started, first in the walk's order first
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace drives
