#pragma once

#include "text/EntryFiles.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// A list's entries as a playlist file in another folder holds them: each
// relative entry rewritten from that folder so that it names the same file,
// or as a full path where no relative one can (a file on another drive of the
// drive table). Written into the folder its entries are relative to, or for a
// list not read from a file, every entry stays as it is.
class EntryRebase {
public:
    // `folder` is the new file's folder, named from the root.
    EntryRebase(EntryFiles files, const QByteArray& folder);

    QByteArray rebased(const QByteArray& entry);

private:
    // How the new file names `folder`, a folder of the list's files: a path
    // relative to its own folder (empty for that folder itself) or from the root.
    QByteArray placeOf(const QByteArray& folder);
    QByteArray placed(const QByteArray& folder, const QByteArray& from) const;

    EntryFiles m_files;
    QByteArray m_target;      // the new file's folder as given
    QByteArray m_targetClean; // the same without "." and "..", or its real name where they mislead
    bool m_moved = false;
    QHash<QByteArray, QByteArray> m_places;
};

// Every entry of `entries` rebased for a file in `folder`.
QList<QByteArray> rebasedEntries(const QList<QByteArray>& entries, const EntryFiles& files,
                                 const QByteArray& folder);
