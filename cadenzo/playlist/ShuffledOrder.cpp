/*
 * Draws an order by taking random positions out of a PositionTree until it is empty, then moves
 * entries into that order.
 */
#include "playlist/ShuffledOrder.h"

#include "playlist/PositionTree.h"
#include "playlist/RandomSource.h"

#include <algorithm>

QList<int> shuffledOrder(int count, RandomSource& random)
{
    PositionTree remaining(count);
    QList<int> order;
    order.reserve(count);
    while (remaining.remaining() > 0) {
        const int n = remaining.remaining();
        // With 4 remaining, r = 0.6 gives k = 2; min() keeps k within what takeKth() accepts.
        const int k = std::min(int(random.next() * n), n - 1);
        order.append(remaining.takeKth(k));
    }
    return order;
}

QList<QByteArray> shuffled(QList<QByteArray> entries, RandomSource& random)
{
    QList<QByteArray> drawn;
    drawn.reserve(entries.size());
    // Each index comes once, so its entry can be moved out.
    for (const int from : shuffledOrder(int(entries.size()), random))
        drawn.append(std::move(entries[from]));
    return drawn;
}
