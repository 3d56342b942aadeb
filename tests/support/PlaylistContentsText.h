#pragma once

#include "files/PlaylistFile.h"

#include <QTest>

// How QCOMPARE shows an entry and a whole playlist when they differ: every
// line with its line end, then each entry's song in brackets before its text.
inline QByteArray describe(const PlaylistEntry& entry)
{
    QByteArray text = entry.lines();
    if (!entry.info().isEmpty())
        text += '[' + entry.info().title + " | " + QByteArray::number(entry.info().seconds) + "] ";
    return text + entry.text();
}

inline char* toString(const PlaylistEntry& entry)
{
    return QTest::toString(describe(entry));
}

inline char* toString(const PlaylistContents& contents)
{
    QByteArray text = "header: " + contents.header;
    for (const PlaylistEntry& entry : contents.entries)
        text += "entry: " + describe(entry) + '\n';
    return QTest::toString(text + "tail: " + contents.tail);
}
