#include "evidence/tail_bounds.h"

#include "stats/binomial.h"

namespace zavav {

double ChshLocalTail(uint64_t trials, uint64_t wins) {
    return BinomialUpperTail(trials, wins, kChshLocalWinChance);
}

std::optional<uint64_t> ChshTrialsNeeded(double s, double certainty) {
    return TrialsNeeded(TailSide::kUpper, kChshLocalWinChance, 0.5 + s / 8, certainty);
}

}  // namespace zavav
