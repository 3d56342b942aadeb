/*
 * Keeps counts of the positions still present in nodes of power-of-two spans, which takeKth()
 * searches by halving steps.
 */
#include "playlist/PositionTree.h"

#include <cstddef>

PositionTree::PositionTree(int size)
    : m_counts(std::size_t(size) + 1)
    , m_remaining(size)
{
    // Every position present: each node counts the span its lowest bit covers.
    for (int i = 1; i <= size; ++i)
        m_counts[std::size_t(i)] = i & -i;
    m_highestStep = 1;
    while (m_highestStep * 2 <= size)
        m_highestStep *= 2;
}

int PositionTree::takeKth(int k)
{
    // Needs 0 <= k < remaining(). With 4 positions and k = 2, node 4 counts 4 and is passed by,
    // node 2 counts 2 and is stepped over, leaving k = 0, and node 3 counts 1, so position 2 is
    // taken.
    int at = 0;
    const int size = int(m_counts.size()) - 1;
    for (int step = m_highestStep; step > 0; step /= 2) {
        if (at + step <= size && m_counts[std::size_t(at + step)] <= k) {
            at += step;
            k -= m_counts[std::size_t(at)];
        }
    }
    for (int i = at + 1; i <= size; i += i & -i)
        --m_counts[std::size_t(i)];
    --m_remaining;
    return at;
}
