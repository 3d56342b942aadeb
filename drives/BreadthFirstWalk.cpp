#include "BreadthFirstWalk.h"

#include "DriveTable.h"
#include "FolderEntries.h"
#include "FolderReader.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace drives {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

ReadRules browserRules(bool followLinksToFolders)
{
    ReadRules rules;
    rules.includeHidden = false;
    rules.links = followLinksToFolders ? Links::ToFilesAndFolders : Links::ToFiles;
    rules.wanted = isMp3Name;
    return rules;
}

// Strings handed back and forth between the view's lists and a spare pile,
// so that names assigned folder after folder reuse their buffers.
class NameLists {
public:
    void fill(FolderView& view, const FolderEntries& entries)
    {
        std::size_t folders = 0;
        std::size_t files = 0;
        for (const FolderEntry& e : entries.entries())
            ++(e.isFolder ? folders : files);
        resize(view.subfolders, folders);
        resize(view.mp3Files, files);
        folders = 0;
        files = 0;
        for (const FolderEntry& e : entries.entries()) {
            if (e.isFolder)
                view.subfolders[folders++].assign(entries.name(e));
            else
                view.mp3Files[files++].assign(entries.name(e));
        }
    }

private:
    void resize(std::vector<std::string>& names, std::size_t size)
    {
        while (names.size() > size) {
            m_spare.push_back(std::move(names.back()));
            names.pop_back();
        }
        while (names.size() < size) {
            if (m_spare.empty()) {
                names.emplace_back();
                continue;
            }
            names.push_back(std::move(m_spare.back()));
            m_spare.pop_back();
        }
    }

    std::vector<std::string> m_spare;
};

// The walk keeps every folder it has queued (the queue only grows) and one
// open parent, below which the next folders are opened.
class BreadthFirstWalk {
public:
    BreadthFirstWalk(const BreadthFirstOptions& options,
                     const std::function<bool(const FolderView&)>& visit)
        : m_options(options)
        , m_visit(visit)
        , m_rules(browserRules(false))
    {
    }
    ~BreadthFirstWalk() { closeParent(); }
    BreadthFirstWalk(const BreadthFirstWalk&) = delete;
    BreadthFirstWalk& operator=(const BreadthFirstWalk&) = delete;

    bool run(const std::string& root)
    {
        FolderId id;
        const int fd = FolderReader::open(AT_FDCWD, root.c_str(), true, id);
        if (fd < 0)
            return false;
        m_device = id.device;
        m_paths = root;
        m_queue.push_back({0, root.size(), 0, kNone, id});
        if (!visitOpen(0, fd))
            return true;
        for (std::size_t next = 1; next < m_queue.size(); ++next) {
            const int child = openQueued(next);
            if (child >= 0 && !visitOpen(next, child))
                break;
        }
        return true;
    }

private:
    struct Queued {
        std::size_t pathOffset; // in m_paths
        std::size_t pathLength;
        std::size_t nameOffset; // within the path
        std::size_t parent;
        FolderId id; // once opened
    };

    std::string_view pathOf(std::size_t index) const
    {
        const Queued& q = m_queue[index];
        return std::string_view(m_paths).substr(q.pathOffset, q.pathLength);
    }

    void report(std::string_view path, int error) const
    {
        if (m_options.onUnreadable)
            m_options.onUnreadable(std::string(path), error);
    }

    // -1 when the folder is not to be visited (said so where it is a failure).
    int openQueued(std::size_t index)
    {
        Queued& q = m_queue[index];
        const std::string path(pathOf(index));
        const int parentFd = parentFor(q.parent);
        const char* name = parentFd == AT_FDCWD ? path.c_str() : path.c_str() + q.nameOffset;
        const int fd = FolderReader::open(parentFd, name, false, q.id);
        if (fd < 0) {
            if (!FolderReader::isNoFolder(errno))
                report(path, errno);
            return -1;
        }
        // Another file system mounted here belongs to another drive.
        if (q.id.device != m_device) {
            ::close(fd);
            return -1;
        }
        if (leadsBackUp(index)) {
            report(path, ELOOP);
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // A bind mount can show a folder again below itself on the same file system.
    bool leadsBackUp(std::size_t index) const
    {
        const FolderId& id = m_queue[index].id;
        for (std::size_t up = m_queue[index].parent; up != kNone; up = m_queue[up].parent) {
            if (m_queue[up].id == id)
                return true;
        }
        return false;
    }

    // The open parent, opened again by its path when it is not the one held;
    // AT_FDCWD (open by full path) when it is no longer the folder it was.
    int parentFor(std::size_t parent)
    {
        if (m_parent == parent)
            return m_parentFd;
        closeParent();
        m_parent = parent;
        const std::string path(pathOf(parent));
        FolderId id;
        const int fd = FolderReader::open(AT_FDCWD, path.c_str(), parent == 0, id);
        if (fd >= 0 && id == m_queue[parent].id)
            m_parentFd = fd;
        else if (fd >= 0)
            ::close(fd);
        return m_parentFd;
    }

    void closeParent()
    {
        if (m_parentFd >= 0)
            ::close(m_parentFd);
        m_parentFd = AT_FDCWD;
        m_parent = kNone;
    }

    bool visitOpen(std::size_t index, int fd)
    {
        const bool read = m_reader.read(fd, m_rules, m_entries);
        const int error = errno;
        keepOrClose(index, fd);
        m_view.path.assign(pathOf(index));
        if (!read) {
            report(m_view.path, error);
            return true;
        }
        m_entries.sort(m_options.order);
        m_names.fill(m_view, m_entries);
        for (const std::string& name : m_view.subfolders)
            enqueue(index, name);
        return m_visit(m_view);
    }

    // A folder's own subfolders come next only after the root; any other is
    // opened again when its turn as a parent comes.
    void keepOrClose(std::size_t index, int fd)
    {
        if (index != 0) {
            ::close(fd);
            return;
        }
        closeParent();
        m_parent = index;
        m_parentFd = fd;
    }

    void enqueue(std::size_t parent, std::string_view name)
    {
        const std::size_t offset = m_paths.size();
        const std::string_view parentPath = pathOf(parent);
        const std::size_t parentOffset = m_queue[parent].pathOffset;
        // appendPath reads the parent's path from the store it grows.
        m_paths.reserve(offset + parentPath.size() + 1 + name.size());
        appendPath(m_paths, std::string_view(m_paths).substr(parentOffset, parentPath.size()),
                   name);
        const std::size_t length = m_paths.size() - offset;
        m_queue.push_back({offset, length, length - name.size(), parent, {}});
    }

    const BreadthFirstOptions& m_options;
    const std::function<bool(const FolderView&)>& m_visit;
    const ReadRules m_rules;
    FolderReader m_reader;
    FolderEntries m_entries;
    FolderView m_view;
    NameLists m_names;
    std::string m_paths;
    std::vector<Queued> m_queue;
    dev_t m_device = 0;
    std::size_t m_parent = kNone;
    int m_parentFd = AT_FDCWD;
};

} // namespace

bool isMp3Name(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const char* end = name.data() + name.size() - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'm' && (end[2] | 0x20) == 'p' && end[3] == '3';
}

bool readFolder(const std::string& path, const BreadthFirstOptions& options, FolderView& out,
                bool followLinksToFolders)
{
    out.path = path;
    FolderId id;
    const int fd = FolderReader::open(AT_FDCWD, path.c_str(), true, id);
    FolderEntries entries;
    bool read = false;
    if (fd >= 0) {
        FolderReader reader;
        read = reader.read(fd, browserRules(followLinksToFolders), entries);
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    if (!read) {
        entries.clear();
        const int error = errno;
        NameLists().fill(out, entries);
        errno = error;
        return false;
    }
    entries.sort(options.order);
    NameLists().fill(out, entries);
    return true;
}

bool walkBreadthFirst(const std::string& root, const BreadthFirstOptions& options,
                      const std::function<bool(const FolderView&)>& visit)
{
    return BreadthFirstWalk(options, visit).run(root);
}

} // namespace drives
