// Walks a tree breadth-first as the drive scan does and writes the full path
// of every MP3 file found, one per line, to a file; then says how much it saw.
//   walk-drive ROOT OUTPUT
#include "drives/BreadthFirstWalk.h"
#include "fileio/Paths.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

unsigned char foldCase(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// A cheap stand-in for the caller's order; the locale's costs the caller.
bool caseless(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return foldCase(a[i]) < foldCase(b[i]);
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: walk-drive ROOT OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    drives::BreadthFirstOptions options;
    options.order = caseless;
    std::size_t unreadable = 0;
    options.onUnreadable = [&](const std::string&, int) { ++unreadable; };
    std::size_t folders = 0;
    std::size_t files = 0;
    std::string path;
    const bool opened =
        drives::walkBreadthFirst(argv[1], options, [&](const drives::FolderView& v) {
            ++folders;
            for (const std::string& name : v.mp3Files) {
                path.clear();
                fileio::appendPath(path, v.path, name);
                path.push_back('\n');
                std::fwrite(path.data(), 1, path.size(), out);
                ++files;
            }
            return true;
        });
    if (std::fclose(out) != 0 || !opened) {
        std::perror(opened ? argv[2] : argv[1]);
        return 1;
    }
    std::printf("%zu folders visited, %zu MP3 files, %zu unreadable\n", folders, files, unreadable);
    return 0;
}
