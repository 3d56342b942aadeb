#pragma once

#include <QByteArray>
#include <QList>

class RandomSource;

// The shuffle's order of any list: one draw r per entry, taking the remaining
// entry at floor(r x remaining); n draws for n entries, O(n log n).
QList<QByteArray> shuffled(QList<QByteArray> entries, RandomSource& random);
// The same order as positions: position i takes the entry that was at order[i].
QList<int> shuffledOrder(int count, RandomSource& random);
