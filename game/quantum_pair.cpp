/*
 * Draws one player's outcome: a fair coin when the partner has not measured, otherwise the
 * partner's outcome, kept or flipped.
 */
#include "game/quantum_pair.h"

namespace zavav {

int MeasureOutcome(RandomSource& random, GameKind kind, int x, int y,
                   std::optional<int> partnerOutcome) {
    if (!partnerOutcome) {
        return DrawChance(random, 0.5) ? 1 : 0;
    }
    const bool unlike = DrawChance(random, QuantumUnlike(kind, x, y));
    return unlike ? 1 - *partnerOutcome : *partnerOutcome;
}

}  // namespace zavav
