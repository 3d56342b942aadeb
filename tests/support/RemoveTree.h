#pragma once

#include <QByteArray>

// Removes `path` and everything below it, entry by entry from open folders, so
// names that are not valid UTF-8 and paths longer than a path may be go too;
// links are removed, not followed.
void removeTree(const QByteArray& path);
