#include "DriveWalk.h"

#include "Console.h"

#include "drives/BreadthFirstWalk.h"
#include "drives/DepthFirstWalk.h"
#include "fileio/Paths.h"

#include <algorithm>

namespace trackroll {
namespace {

using drives::DepthFirstWalk;

unsigned char foldCase(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Name order without regard to the case of A to Z, as a directory listing
// sorted by name shows it; names equal but for case follow byte order, so
// every run lists the same tree the same way.
bool nameBefore(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = foldCase(a[i]);
        const unsigned char y = foldCase(b[i]);
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::string_view problemText(DepthFirstWalk::Problem problem)
{
    switch (problem) {
    case DepthFirstWalk::Problem::LoopsBack:
        return "not entering directory that loops back up the tree";
    case DepthFirstWalk::Problem::RestUnreadable:
        return "cannot read the rest of directory";
    case DepthFirstWalk::Problem::Unreadable:
        break;
    }
    return "cannot read directory";
}

// CR and LF shown as escapes, so the warning stays one line.
std::string shown(std::string_view path)
{
    std::string text;
    for (const char c : path) {
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

} // namespace

DriveWalk::DriveWalk(OutputFile& out)
    : m_out(out)
{
}

bool DriveWalk::run(const std::string& root)
{
    DepthFirstWalk::Options options;
    options.order = nameBefore;
    // Hidden, system and read-only entries alike; a link is listed by its name, never entered.
    options.rules.includeHidden = true;
    options.rules.links = drives::Links::AsNames;
    options.rules.wanted = drives::isMp3Name;
    options.onMatch = [this](std::string_view folder, std::string_view name) {
        write(folder, name);
    };
    options.onProblem = [](DepthFirstWalk::Problem problem, const std::string& path, int error) {
        warn(std::string(problemText(problem)) + " " + path + ": " + std::string(errorText(error)));
    };
    return DepthFirstWalk(std::move(options)).run(root);
}

void DriveWalk::write(std::string_view folder, std::string_view name)
{
    m_line.clear();
    fileio::appendPath(m_line, folder, name);
    if (std::any_of(m_line.begin(), m_line.end(), [](char c) { return c == '\r' || c == '\n'; })) {
        warn("leaving out an entry whose path holds a line break: " + shown(m_line));
        return;
    }
    m_line += "\r\n";
    m_out.write(m_line);
    ++m_matches;
}

} // namespace trackroll
