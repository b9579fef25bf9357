#include "game/random_source.h"

namespace zavav {

uint64_t UniformBelow(RandomSource& random, uint64_t n) {
    // The draws from `limit` up would favour the low numbers: draw again.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;) {
        const uint64_t draw = random.Next();
        if (draw < limit) {
            return draw % n;
        }
    }
}

bool DrawChance(RandomSource& random, double p) {
    return double(random.Next() >> 11) * 0x1.0p-53 < p;
}

}  // namespace zavav
