#pragma once

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QSharedData>

// What another program's playlist file says of a song: its title and length,
// from "#EXTINF:<seconds>,<title>" or from PLS Title<n> and Length<n>.
struct SongInfo {
    QByteArray title; // as the file held it; empty when none was given
    int seconds = -1; // -1 when unknown

    bool isEmpty() const { return title.isEmpty() && seconds < 0; }
    friend bool operator==(const SongInfo&, const SongInfo&) = default;
};

// One entry of a playlist: its text, which names the song's file as the list
// holds it, and what a playlist file gave with it: the lines starting with "#"
// that stood before it in an M3U file, and the song's title and length. Most
// entries have neither and cost a null pointer beside their text. The lines and
// the song stay with the text through every edit, and are shared by copies.
class PlaylistEntry {
public:
    PlaylistEntry() = default;
    // An entry with nothing beside its text, as the program itself makes them.
    PlaylistEntry(QByteArray text); // NOLINT(google-explicit-constructor): every text is an entry
    // `lines` each end in CR LF.
    PlaylistEntry(QByteArray text, QByteArray lines, SongInfo info);

    const QByteArray& text() const { return m_text; }
    const QByteArray& lines() const;
    const SongInfo& info() const;
    // The same lines and song beside another text (the entry as a file, say).
    PlaylistEntry withText(QByteArray text) const;
    // The heap bytes the entry holds: its text's and, whole, the lines and song it may share.
    qsizetype heldBytes() const;

    friend bool operator==(const PlaylistEntry& a, const PlaylistEntry& b);

private:
    struct Notes : QSharedData {
        QByteArray lines;
        SongInfo info;
    };

    QByteArray m_text;
    QExplicitlySharedDataPointer<const Notes> m_notes;
};

// The texts of `entries`, in their order.
QList<QByteArray> textsOf(const QList<PlaylistEntry>& entries);
// Entries with nothing beside their texts.
QList<PlaylistEntry> entriesOf(QList<QByteArray> texts);
