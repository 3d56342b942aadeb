#pragma once

#include "files/PlaylistPaths.h"
#include "text/EntryFiles.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// A list's entries as a playlist file in another folder holds them: each
// relative entry rewritten from that folder so that it names the same file,
// or as a full path where no relative one can (a file on another drive of the
// drive table). Written into the folder its entries are relative to, or for a
// list not read from a file, every entry stays as it is.
//
// With relative paths chosen, an entry that names a file by its full name
// (a path from the root, a file:// URI, a Windows path) is written relative to
// the new file's folder as well. One that no relative name can stand for
// stays as it is: a stream, a file on another drive than the new file.
class EntryRebase {
public:
    // `folder` is the new file's folder, named from the root.
    EntryRebase(EntryFiles files, const QByteArray& folder,
                PlaylistPaths paths = PlaylistPaths::Full);

    QByteArray rebased(const QByteArray& entry);

private:
    QByteArray moved(const QByteArray& entry);
    QByteArray madeRelative(const QByteArray& entry);
    // How the new file names `folder`, a folder of the list's files: a path
    // relative to its own folder (empty for that folder itself) or from the root.
    QByteArray placeOf(const QByteArray& folder);
    // The same for a folder named from the root, read without a look at it.
    QByteArray relativePlaceOf(const QByteArray& folder);
    QByteArray placed(const QByteArray& folder, const QByteArray& from) const;

    EntryFiles m_files;
    QByteArray m_target;      // the new file's folder as given
    QByteArray m_targetClean; // the same without "." and "..", or its real name where they mislead
    QByteArray m_targetReal;  // its real name, through no link
    bool m_moved = false;
    bool m_relative = false;
    QHash<QByteArray, QByteArray> m_places;
    QHash<QByteArray, QByteArray> m_relativePlaces;
};

// Every entry of `entries` rebased for a file in `folder`.
QList<QByteArray> rebasedEntries(const QList<QByteArray>& entries, const EntryFiles& files,
                                 const QByteArray& folder,
                                 PlaylistPaths paths = PlaylistPaths::Full);

// How the file the entries were read from names its files, as far as its text
// tells: relative when it names some by relative names and none by a full name
// that relative paths would have written relative (streams and files on
// another drive apart); full paths otherwise, which writes them as read.
PlaylistPaths pathsOf(const QList<QByteArray>& entries, const EntryFiles& files);
