#pragma once

#include <vector>

// Positions 0..n-1 of which some are taken out: finds the k-th remaining one
// and takes it out in O(log n) each (a Fenwick tree of counts).
class PositionTree {
public:
    explicit PositionTree(int size);

    int remaining() const { return m_remaining; }
    // Takes out the remaining position with `k` remaining ones before it; returns it.
    int takeKth(int k);

private:
    std::vector<int> m_counts; // 1-based
    int m_highestStep = 0;
    int m_remaining = 0;
};
