#pragma once

#include "drives/BreadthFirstWalk.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <memory>

// The name order of the folder and file lists and of the playlist's Sort: the
// user's locale, letter case ignored, the whole text compared, digits as
// characters. Names are bytes; invalid UTF-8 compares as U+FFFD.
class NameOrder {
public:
    // The collation of the environment: LC_ALL, else LC_COLLATE, else LANG.
    NameOrder();
    // A named locale such as "en_US" or "de_DE.UTF-8"; "C", "POSIX" or empty
    // give the language-neutral order.
    explicit NameOrder(const QByteArray& localeName);

    bool before(QByteArrayView a, QByteArrayView b) const;
    // The same order for the drive library's walks and folder reads.
    drives::NameBefore nameBefore() const;
    // Ascending; names that compare equal keep their order.
    void sort(QList<QByteArray>& names) const;
    // The same as the positions of the names in that order.
    QList<int> sortedOrder(const QList<QByteArray>& names) const;

    // The locale name the environment gives for collation.
    static QByteArray environmentLocale();

private:
    struct Collator;
    std::shared_ptr<Collator> m_collator;
};
