#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <vector>

struct UCollator;

// Sort keys of a list of names, built once, so that a sort compares bytes and
// asks the collator only where the keys cannot tell. A key holds the base
// weights (letter case and accents aside) of a name's characters up to
// U+017F, ranked, as the untailored order (the one most locales use) gives
// them; a name's key ends before the character ahead of anything else.
class NameKeys {
public:
    struct Entry {
        qsizetype name; // the place in the list
        qsizetype keyStart;
        qsizetype keySize;
        quint64 head; // the key's first 8 bytes, highest first, 0 where it has none
        bool whole;   // the key covers the whole name
        bool plain;   // whole, and no character has an accent weight of its own
    };

    // Keys for `names`; each one empty, leaving every comparison to the
    // collator, when `collator` is tailored.
    NameKeys(const UCollator* collator, const QList<QByteArray>& names);

    // Whether `a` sorts before `b`; none when the keys cannot tell.
    std::optional<bool> before(const Entry& a, const Entry& b) const;

    std::vector<Entry> entries;

private:
    void dropSharedStart();

    QByteArray m_keys; // all keys one after the other
};
