/*
 * Keeps paths that hold a CR or LF out of playlists and tells the user about them. admit() tests
 * paths one at a time and remembers only the count and the first one refused, which say() reports
 * at the end. mayWritePlaylist() tests a whole list at once and reports by itself.
 */
#include "commands/LineBreakPaths.h"

#include "seams/Dialogs.h"
#include "text/ShownText.h"

#include <algorithm>

bool holdsLineBreak(QByteArrayView path)
{
    return std::any_of(path.begin(), path.end(), [](char c) { return c == '\r' || c == '\n'; });
}

bool LeftOutPaths::admit(const QByteArray& path)
{
    if (!holdsLineBreak(path))
        return true;
    // Compares the count before this path is added: 0 means it is the first, the one say() names.
    if (m_count++ == 0)
        m_first = path;
    return false;
}

void LeftOutPaths::say(Dialogs& dialogs) const
{
    if (m_count == 0)
        return;
    // The count is filled in before the path, so a "%1" or "%2" in the path itself stays as it is.
    const QString text =
        m_count == 1
            ? tr("1 file was left out because its path holds a line break, which a playlist "
                 "cannot store:\n%1")
                  .arg(shownText(m_first, kWholeText, LineBreaks::Escaped))
            : tr("%1 files were left out because their paths hold line breaks, which a playlist "
                 "cannot store. The first:\n%2")
                  .arg(m_count)
                  .arg(shownText(m_first, kWholeText, LineBreaks::Escaped));
    showMessage(dialogs, text, MessageIcon::Exclamation);
}

bool mayWritePlaylist(Dialogs& dialogs, const QList<QByteArray>& entries)
{
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [](const QByteArray& entry) { return holdsLineBreak(entry); });
    // An empty list ends up here too and may be written.
    if (first == entries.end())
        return true;
    // Counting can start at the first hit, since no entry before it holds a line break.
    const auto count = std::count_if(first, entries.end(),
                                     [](const QByteArray& entry) { return holdsLineBreak(entry); });
    const QString text =
        count == 1 ? QCoreApplication::translate(
                         "LeftOutPaths",
                         "The playlist cannot be written: 1 entry holds a line break, which a "
                         "playlist cannot store:\n%1\nRemove it from the list first.")
                         .arg(shownText(*first, kWholeText, LineBreaks::Escaped))
                   : QCoreApplication::translate(
                         "LeftOutPaths",
                         "The playlist cannot be written: %1 entries hold line breaks, which a "
                         "playlist cannot store. The first:\n%2\nRemove them from the list first.")
                         .arg(count)
                         .arg(shownText(*first, kWholeText, LineBreaks::Escaped));
    showMessage(dialogs, text, MessageIcon::Exclamation);
    return false;
}
