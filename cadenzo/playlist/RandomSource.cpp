#include "playlist/RandomSource.h"

double FixedStartRandom::next()
{
    // The top 53 bits make a double that can never reach 1.
    return double(m_engine() >> 11) * 0x1.0p-53;
}
