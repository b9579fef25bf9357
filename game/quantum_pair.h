#pragma once

#include <optional>

#include "game/random_source.h"
#include "game/rules.h"

namespace zavav {

// The core as the source of an entangled pair (the singlet at explore's default
// directions). The first of the two to measure gets ↑ or ↓ (0 or 1) with chance 1/2
// whatever the questions; the second gets its outcome from the singlet's table given
// both questions and the first outcome. Each side alone is ↑ half the time at every
// question, so the chance of unlike outcomes (QuantumUnlike) is all the table needs,
// and neither side's outcome depends on the partner's question.
//
// x and y: the pair's first and second player's questions; partnerOutcome: the other
// side's outcome where it has measured already.
int MeasureOutcome(RandomSource& random, GameKind kind, int x, int y,
                   std::optional<int> partnerOutcome);

}  // namespace zavav
