#pragma once

#include <QString>

// What the commands say about paths holding a line break, which no playlist
// can store: their count and the first, CR and LF shown as \r and \n in
// `firstShown`.

// An add left such files out (said once per add).
inline QString leftOutMessage(int count, const QString& firstShown)
{
    if (count == 1)
        return QStringLiteral("1 file was left out because its path holds a line break, which "
                              "a playlist cannot store:\n") +
               firstShown;
    return QStringLiteral("%1 files were left out because their paths hold line breaks, which "
                          "a playlist cannot store. The first:\n")
               .arg(count) +
           firstShown;
}

// Save, the write-back or Play refused a list holding such entries.
inline QString unstorableMessage(int count, const QString& firstShown)
{
    if (count == 1)
        return QStringLiteral("The playlist cannot be written: 1 entry holds a line break, which "
                              "a playlist cannot store:\n%1\nRemove it from the list first.")
            .arg(firstShown);
    return QStringLiteral("The playlist cannot be written: %1 entries hold line breaks, which a "
                          "playlist cannot store. The first:\n%2\nRemove them from the list first.")
        .arg(count)
        .arg(firstShown);
}
