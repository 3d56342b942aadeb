/*
 * Folds the result of a look into the kept set and reports whether it differs.
 */
#include "playlist/MissingMarks.h"

bool MissingMarks::takeLook(const QList<QByteArray>& checked, const QSet<QByteArray>& missing,
                            bool whole)
{
    if (whole) {
        const bool changed = m_missing != missing;
        m_missing = missing;
        return changed;
    }
    bool changed = false;
    for (const QByteArray& file : checked) {
        const bool gone = missing.contains(file);
        // A file listed twice in `checked` stops here the second time.
        if (gone == m_missing.contains(file))
            continue;
        if (gone)
            m_missing.insert(file);
        else
            m_missing.remove(file);
        changed = true;
    }
    return changed;
}
