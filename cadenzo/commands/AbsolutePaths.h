#pragma once

#include <QByteArray>

// Paths named from the root, as the program hands them on.

// `path` from `currentFolder` with its "." parts and doubled "/" left out;
// ".." is kept, as it may lead through a link.
QByteArray absolutePath(const QByteArray& path, const QByteArray& currentFolder);

// The program's current folder as the system names it.
QByteArray currentFolder();
// The folder that holds `file`, named from the root.
QByteArray absoluteFolderOf(const QByteArray& file);
