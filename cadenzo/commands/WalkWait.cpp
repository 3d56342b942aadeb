#include "commands/WalkWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Folders handed over and not yet visited, beyond which the walk waits.
constexpr std::size_t kMostHandedOver = 1024;

// The walk hands its folders over in batches, so that neither thread wakes
// for every folder; a batch goes when it is full or when a folder comes
// this long after the last batch, so a slow drive shows each folder at once.
constexpr std::size_t kBatch = 64;
constexpr std::chrono::milliseconds kBatchTime{20};

// A folder of the walk, or one it could not read.
struct Handed {
    drives::FolderView folder;
    bool unreadable = false;
    int error = 0;
};

// What the walk's thread and the waiting one share; either may let go last.
class HandOver {
public:
    HandOver()
        : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }
    ~HandOver()
    {
        if (m_wake >= 0)
            ::close(m_wake);
    }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // Readable while something waits to be taken.
    int wakeFd() const { return m_wake; }

    // The walk's side; false once no more folders are wanted.
    bool give(Handed&& handed)
    {
        if (m_stopped.load(std::memory_order_relaxed))
            return false;
        m_batch.push_back(std::move(handed));
        const auto now = std::chrono::steady_clock::now();
        if (m_batch.size() < kBatch && now - m_batchTime < kBatchTime)
            return true;
        m_batchTime = now;
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_stopped || m_handed.size() < kMostHandedOver; });
        if (m_stopped)
            return false;
        std::move(m_batch.begin(), m_batch.end(), std::back_inserter(m_handed));
        m_batch.clear();
        wake();
        return true;
    }
    void end(bool rootOpened, int rootError)
    {
        const std::lock_guard lock(m_mutex);
        std::move(m_batch.begin(), m_batch.end(), std::back_inserter(m_handed));
        m_batch.clear();
        m_ended = true;
        m_result = {rootOpened ? WalkWait::Outcome::Walked : WalkWait::Outcome::RootUnreadable,
                    rootError};
        wake();
    }

    // The waiting side: what came since the last take, and whether the walk has ended.
    std::deque<Handed> take(bool& ended)
    {
        // Emptied before the lock, so a wake given after it stays for what comes after.
        std::uint64_t wakes = 0;
        if (::read(m_wake, &wakes, sizeof wakes) < 0)
            wakes = 0;
        std::deque<Handed> taken;
        {
            const std::lock_guard lock(m_mutex);
            taken.swap(m_handed);
            m_woken = false;
            ended = m_ended;
        }
        m_room.notify_all();
        return taken;
    }
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_room.notify_all();
    }
    // Once it has ended.
    WalkWait::Result result()
    {
        const std::lock_guard lock(m_mutex);
        return m_result;
    }

private:
    void wake()
    {
        if (m_woken)
            return;
        m_woken = true;
        const std::uint64_t one = 1;
        if (::write(m_wake, &one, sizeof one) < 0)
            m_woken = false;
    }

    // The walk's own.
    std::vector<Handed> m_batch;
    std::chrono::steady_clock::time_point m_batchTime;

    std::mutex m_mutex;
    std::condition_variable m_room;
    std::deque<Handed> m_handed;
    bool m_woken = false;
    std::atomic<bool> m_stopped{false}; // set under m_mutex
    bool m_ended = false;
    WalkWait::Result m_result;
    const int m_wake;
};

void walkAside(const std::shared_ptr<HandOver>& handOver, const std::string& root,
               drives::BreadthFirstOptions options)
{
    options.onUnreadable = [&handOver](const std::string& path, int error) {
        handOver->give({{path, {}, {}}, true, error});
    };
    errno = 0;
    const bool opened =
        drives::walkBreadthFirst(root, options, [&handOver](const drives::FolderView& folder) {
            return handOver->give({folder, false, 0});
        });
    const int error = opened ? 0 : errno;
    handOver->end(opened, error);
}

WalkWait::Result walkHere(const std::string& root, const drives::BreadthFirstOptions& options,
                          const std::function<bool(const drives::FolderView&)>& visit)
{
    errno = 0;
    if (drives::walkBreadthFirst(root, options, visit))
        return {};
    return {WalkWait::Outcome::RootUnreadable, errno};
}

// What a user does to the window: clicks, keys, drops. Painting, timers and
// the window's close go on.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

class InputRefusal : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return isInput(event->type()); }
};

} // namespace

struct WalkWait::Waiting {
    explicit Waiting(HandOver& walk)
        : handOver(walk)
    {
    }
    HandOver& handOver;
    QEventLoop loop;
    bool ended = false;
    bool stopped = false;
    bool abandoned = false;
};

WalkWait::Result WalkWait::walk(const std::string& root, const drives::BreadthFirstOptions& options,
                                const std::function<bool(const drives::FolderView&)>& visit)
{
    QCoreApplication* application = QCoreApplication::instance();
    auto handOver = std::make_shared<HandOver>();
    std::thread walker;
    if (application && handOver->wakeFd() >= 0) {
        try {
            walker = std::thread(walkAside, handOver, root, options);
        } catch (const std::system_error&) {
        }
    }
    if (!walker.joinable())
        return walkHere(root, options, visit);

    Waiting waiting(*handOver);
    QSocketNotifier woken(handOver->wakeFd(), QSocketNotifier::Read);
    QObject::connect(&woken, &QSocketNotifier::activated, &waiting.loop, [&] {
        // Not again while a visit runs, so the folders keep their order.
        woken.setEnabled(false);
        for (const Handed& handed : handOver->take(waiting.ended)) {
            if (waiting.stopped)
                break;
            if (handed.unreadable) {
                if (options.onUnreadable)
                    options.onUnreadable(handed.folder.path, handed.error);
            } else if (!visit(handed.folder)) {
                waiting.stopped = true;
                handOver->stop();
            }
        }
        woken.setEnabled(true);
        if (waiting.ended)
            waiting.loop.quit();
    });
    InputRefusal refusal;
    if (m_waiting.empty())
        application->installEventFilter(&refusal);
    m_waiting.push_back(&waiting);
    waiting.loop.exec();
    m_waiting.pop_back();
    application->removeEventFilter(&refusal);
    if (waiting.ended) {
        walker.join();
    } else {
        // Abandoned, or the program is ending: the walk goes on alone until it sees that.
        handOver->stop();
        walker.detach();
    }
    if (waiting.abandoned || !waiting.ended)
        return {Outcome::Abandoned, 0};
    return handOver->result();
}

void WalkWait::abandon()
{
    for (Waiting* waiting : m_waiting) {
        waiting->abandoned = true;
        waiting->stopped = true;
        waiting->handOver.stop();
        waiting->loop.exit();
    }
}
