/*
 * Builds playlist entries and answers questions about them, keeping the lines and song in one
 * shared block that exists only when there is something to put in it.
 */
#include "files/PlaylistEntry.h"

#include <utility>

PlaylistEntry::PlaylistEntry(QByteArray text)
    : m_text(std::move(text))
{
}

PlaylistEntry::PlaylistEntry(QByteArray text, QByteArray lines, SongInfo info)
    : m_text(std::move(text))
{
    // A length of 0 with no title still counts as a song, so it gets a block.
    if (lines.isEmpty() && info.isEmpty())
        return;
    auto* notes = new Notes;
    notes->lines = std::move(lines);
    notes->info = std::move(info);
    m_notes.reset(notes);
}

const QByteArray& PlaylistEntry::lines() const
{
    static const QByteArray none;
    return m_notes ? m_notes->lines : none;
}

const SongInfo& PlaylistEntry::info() const
{
    static const SongInfo none;
    return m_notes ? m_notes->info : none;
}

PlaylistEntry PlaylistEntry::withText(QByteArray text) const
{
    PlaylistEntry entry{std::move(text)};
    // Both entries now point at one block, which nobody changes because it is held as const.
    entry.m_notes = m_notes;
    return entry;
}

qsizetype PlaylistEntry::heldBytes() const
{
    qsizetype bytes = m_text.capacity();
    if (m_notes)
        bytes +=
            qsizetype(sizeof(Notes)) + m_notes->lines.capacity() + m_notes->info.title.capacity();
    return bytes;
}

bool operator==(const PlaylistEntry& a, const PlaylistEntry& b)
{
    // The pointer test spares copies the byte comparison; entries read separately have different
    // blocks and are compared by content.
    return a.m_text == b.m_text &&
           (a.m_notes == b.m_notes || (a.lines() == b.lines() && a.info() == b.info()));
}

QList<QByteArray> textsOf(const QList<PlaylistEntry>& entries)
{
    QList<QByteArray> texts;
    texts.reserve(entries.size());
    for (const PlaylistEntry& entry : entries)
        texts.append(entry.text());
    return texts;
}

QList<PlaylistEntry> entriesOf(QList<QByteArray> texts)
{
    QList<PlaylistEntry> entries;
    entries.reserve(texts.size());
    for (QByteArray& text : texts)
        entries.append(PlaylistEntry(std::move(text)));
    return entries;
}
