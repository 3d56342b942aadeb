#pragma once

#include <QStringList>

// What Dir1 and File1 show of a folder: the rows' texts alone. The user's
// acts come back as rows, which BrowserNavigation turns into paths.
struct BrowserRows {
    // Dir1: the way down from the drive's root to the current folder, then the
    // folders below it.
    QStringList folders;
    // How many of `folders` are the way down; the last of them is the current folder.
    int openFolders = 0;
    // File1: the folder's MP3 files.
    QStringList files;
};
