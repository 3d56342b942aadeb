#pragma once

#include <cstdint>
#include <random>

// Uniform numbers r with 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// Never seeded from outside: every start of the program draws the same
// sequence, so the first Shuffle of a list gives the same order in each run.
class FixedStartRandom : public RandomSource {
public:
    double next() override;

private:
    std::mt19937_64 m_engine{0x5eed'cade'2026ULL};
};
