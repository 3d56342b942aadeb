#pragma once

#include <QByteArray>
#include <QList>

// What the browser shows of one folder: its visible subfolders and its MP3
// files ("*.mp3" in any letter case), each in case-insensitive, locale-aware
// name order. Hidden (dot) entries are left out.
struct FolderListing {
    QList<QByteArray> subfolders; // names
    QList<QByteArray> mp3Files;   // names
    bool readable = false;

    static FolderListing read(const QByteArray& folder);
};
