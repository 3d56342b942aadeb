/*
 * Shuffles by drawing a random entry from those remaining until none is left.
 */
#include "commands/ShuffledOrder.h"

#include "commands/PositionTree.h"
#include "commands/RandomSource.h"

#include <algorithm>

QList<QByteArray> shuffled(QList<QByteArray> entries, RandomSource& random)
{
    const int count = int(entries.size());
    PositionTree remaining(count);
    QList<QByteArray> drawn;
    drawn.reserve(count);
    while (remaining.remaining() > 0) {
        const int n = remaining.remaining();
        // With 5 left, 0.5 gives 2; the cap keeps k valid should the product reach n.
        const int k = std::min(int(random.next() * n), n - 1);
        drawn.append(std::move(entries[remaining.takeKth(k)]));
    }
    return drawn;
}
