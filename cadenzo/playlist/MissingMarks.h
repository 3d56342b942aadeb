#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

// The files a look found missing. Kept by file, not by row: marks stay right
// while rows move or go.
class MissingMarks {
public:
    // What a look found: each of `checked` is missing when it is in
    // `missing`. A look at every entry (`whole`) also forgets files the list
    // no longer holds. True when a mark changed.
    bool takeLook(const QList<QByteArray>& checked, const QSet<QByteArray>& missing, bool whole);
    bool isMarked(const QByteArray& file) const
    {
        return !m_missing.isEmpty() && m_missing.contains(file);
    }

private:
    QSet<QByteArray> m_missing;
};
