#pragma once

#include "devicecopy/CopyChoices.h"
#include "fileio/FileCopy.h"
#include "files/PlaylistEntry.h"
#include "text/EntryFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One song file to be copied, once however often the list names it.
struct PlannedSong {
    QByteArray source; // the file, as its entry names it on this machine
    QByteArray name;   // below the target folder, "/" between folders, safe for FAT
    fileio::FileFacts facts;
    int row = 0; // the first entry naming it
};

// An entry whose song is not copied, and why.
struct LeftOut {
    int row = 0;
    QByteArray entry;
    QString reason;
};

// What a copy of a list to a player or a device does, decided before any file
// is touched: the files it copies under their new names, the entries left out,
// and what the playlist in the target holds.
struct CopyPlan {
    QList<PlannedSong> songs;
    // Per entry of the list: its song in `songs`, kStream for a stream (kept in
    // the list as it is), or kLeftOut.
    QList<int> songOfRow;
    QList<LeftOut> leftOut;
    QByteArray listName; // the playlist's file name in the target folder

    static constexpr int kStream = -1;
    static constexpr int kLeftOut = -2;
};

// What a name on this machine is: the facts of a regular file, or nullopt with
// the error number of the look (EISDIR for a folder). The file layer's look
// unless a test brings its own.
using SourceLook =
    std::function<std::optional<fileio::FileFacts>(const QByteArray& path, int& error)>;
std::optional<fileio::FileFacts> lookAtSource(const QByteArray& path, int& error);

// The plan for `entries`, read as `files` says, under `choices`.
CopyPlan planCopy(const QList<PlaylistEntry>& entries, const EntryFiles& files,
                  const CopyChoices& choices, const SourceLook& look = lookAtSource);

// The playlist file for the copy: each entry of `entries` that was copied by
// its name below the target (with the chosen separator), streams as they are,
// in list order. With #EXTINF chosen, each song has the title and length of
// `songInfo` (one per planned song), a stream its own.
QByteArray copyListText(const CopyPlan& plan, const QList<PlaylistEntry>& entries,
                        const QList<SongInfo>& songInfo, const CopyChoices& choices);
