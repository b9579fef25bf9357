#include "sim/draws.h"

#include "sim/draw_constants.h"

namespace zavav {

namespace {

// Shared by both setting arrays; they differ only in the array written.
void PickSettings(uint8_t (&settings)[kTrialCount], Rand15& rand) {
    int counter = 0;
    int offset = 0;
    for (int j = 0; j < kTrialCount; ++j) {
        const int v = SettingBucket(rand.Next());
        if (++counter == kRotateEvery) {
            counter = 0;
            offset = (offset + 1) % 3;
        }
        const int shifted = v + offset;  // 0..4
        settings[j] = static_cast<uint8_t>(shifted >= 3 ? shifted - 3 : shifted);
    }
}

}  // namespace

int CommonBucket(int r) {
    // Bucket 0 holds 0..4096, every later one the next 4096 values.
    return r == 0 ? 0 : (r - 1) >> kCommonBucketBits;
}

int SettingBucket(int r) {
    // Comparisons instead of branches: the draws are random, branches would mispredict.
    return static_cast<int>(r > kSettingBound1) + static_cast<int>(r > kSettingBound2);
}

int SpinBit(int r) {
    return r > kSpinBound ? 1 : 0;
}

void PickCommon(TrialTable& table, Rand15& rand, Sets sets) {
    int counter = 0;
    int offset = 0;
    int j = 0;
    while (j < kTrialCount) {
        const int v = CommonBucket(rand.Next());
        if (++counter == kRotateEvery) {
            counter = 0;
            offset = (offset + 1) % 8;
        }
        const int s = (v + offset) % 8;
        table.common[j] = static_cast<uint8_t>(s);
        // A rejected draw still advances the rotation counter.
        if (sets == Sets::kExcluded && (s == 0 || s == 4)) {
            continue;
        }
        ++j;
    }
}

void PickMeasureL(TrialTable& table, Rand15& rand) {
    PickSettings(table.measureL, rand);
}

void PickMeasureR(TrialTable& table, Rand15& rand) {
    PickSettings(table.measureR, rand);
}

void PickQuantumSpins(TrialTable& table, Rand15& rand) {
    int counter = 0;
    int sense = 0;
    auto draw = [&] {
        const int b = SpinBit(rand.Next());
        if (++counter == kRotateEvery) {
            counter = 0;
            sense ^= 1;
        }
        return static_cast<uint8_t>(b ^ sense);
    };
    for (int j = 0; j < kTrialCount; ++j) {
        table.spinL[j] = draw();  // left first: the order fixes the stream
        table.spinR[j] = draw();
    }
}

}  // namespace zavav
