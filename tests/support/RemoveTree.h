#pragma once

#include <QByteArray>

// Removes `path` and everything below it, entry by entry with one folder open
// at a time, so names that are not valid UTF-8, paths longer than a path may
// be and chains deeper than the descriptors a process may hold go too; links
// are removed, not followed.
void removeTree(const QByteArray& path);
