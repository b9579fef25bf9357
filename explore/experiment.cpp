#include "explore/experiment.h"

#include <cmath>

namespace zavav {

namespace {

template <size_t N>
std::optional<ExploreRefusal> CheckWeights(const std::array<double, N>& weights, ExploreField field,
                                           const char* what) {
    double sum = 0;
    for (double w : weights) {
        if (!std::isfinite(w) || w < 0) {
            return ExploreRefusal{field, false,
                                  std::string(what) + " must be finite numbers of at least 0"};
        }
        sum += w;
    }
    if (sum == 0) {
        return ExploreRefusal{field, true, std::string(what) + " must not all be 0"};
    }
    if (!std::isfinite(sum)) {
        return ExploreRefusal{field, false, std::string(what) + " are too large"};
    }
    return std::nullopt;
}

std::optional<ExploreRefusal> CheckLeftWeights(const Experiment& e) {
    return CheckWeights(e.leftWeights, ExploreField::kLeftWeights, "the left setting weights");
}

std::optional<ExploreRefusal> CheckRightWeights(const Experiment& e) {
    return CheckWeights(e.rightWeights, ExploreField::kRightWeights, "the right setting weights");
}

std::optional<ExploreRefusal> CheckSettings(const Experiment& e) {
    for (double a : e.angles) {
        if (!std::isfinite(a)) {
            return ExploreRefusal{ExploreField::kAngles, false,
                                  "the angles must be three finite numbers"};
        }
    }
    if (auto problem = CheckLeftWeights(e)) {
        return problem;
    }
    return CheckRightWeights(e);
}

std::optional<std::string> TextOf(std::optional<ExploreRefusal> refusal) {
    return refusal ? std::optional<std::string>(std::move(refusal->text)) : std::nullopt;
}

}  // namespace

std::string_view ExploreModelName(ExploreModel model) {
    return kExploreModelNames[static_cast<size_t>(model)];
}

std::optional<ExploreModel> ExploreModelFromName(std::string_view name) {
    for (int m = 0; m < kExploreModelCount; ++m) {
        if (kExploreModelNames[m] == name) {
            return static_cast<ExploreModel>(m);
        }
    }
    return std::nullopt;
}

std::optional<ExploreRefusal> RefuseExperiment(const Experiment& e, ExploreModel model) {
    switch (model) {
        case ExploreModel::kDialog:
            if (e.dialog.model != Model::kHidden && e.dialog.model != Model::kQuantum) {
                return ExploreRefusal{ExploreField::kDialog, false,
                                      "the dialog's model must be hidden or quantum"};
            }
            if (e.dialog.sets != Sets::kExcluded && e.dialog.sets != Sets::kAll) {
                return ExploreRefusal{ExploreField::kDialog, false,
                                      "the dialog's sets must be excluded or all"};
            }
            return std::nullopt;
        case ExploreModel::kSets:
            if (auto problem = CheckWeights(e.setWeights, ExploreField::kSetWeights,
                                            "the instruction set weights")) {
                return problem;
            }
            break;
        case ExploreModel::kDetection:
            if (!(e.efficiency > 0 && e.efficiency <= 1)) {
                return ExploreRefusal{ExploreField::kEfficiency, false,
                                      "the efficiency must be above 0 and at most 1"};
            }
            break;
        case ExploreModel::kQuantum:
        case ExploreModel::kSignalling:
        case ExploreModel::kSourceAware:
            break;
        default:
            return ExploreRefusal{ExploreField::kModel, false, "unknown model"};
    }
    return CheckSettings(e);
}

std::optional<std::string> CheckExperiment(const Experiment& e, ExploreModel model) {
    return TextOf(RefuseExperiment(e, model));
}

std::optional<std::string> CheckTrials(uint64_t trials) {
    if (trials < 1 || trials > kMaxExploreTrials) {
        return "the trials must be from 1 to 1000000000000";
    }
    return std::nullopt;
}

std::optional<std::string> CheckScan(const Experiment& e, double from, double to, double step) {
    if (auto problem = CheckLeftWeights(e)) {
        return TextOf(std::move(problem));
    }
    if (auto problem = CheckRightWeights(e)) {
        return TextOf(std::move(problem));
    }
    if (!std::isfinite(from) || !std::isfinite(to)) {
        return "the scan's ends must be finite numbers";
    }
    if (std::fabs(from) > kMaxScanAngle || std::fabs(to) > kMaxScanAngle) {
        return "the scan's ends must be from -1000000 to 1000000";
    }
    if (from > to) {
        return "the scan must not start above its end";
    }
    if (!std::isfinite(step) || !(step > 0)) {
        return "the scan's step must be a finite number above 0";
    }
    if (ScanPointCount(from, to, step) > kMaxScanPoints) {
        return "a scan has at most 100000 points";
    }
    return std::nullopt;
}

uint64_t ScanPointCount(double from, double to, double step) {
    // The steps that fit, allowing for the rounding of decimal steps (0 to 180 by 0.1
    // is 1801 points although 180 / 0.1 is not exactly 1800).
    const double steps = (to - from) / step + 1e-9;
    if (!(steps < static_cast<double>(kMaxScanPoints))) {
        return kMaxScanPoints + 1;
    }
    return static_cast<uint64_t>(std::floor(steps)) + 1;
}

std::array<double, kSettingCount> NormalisedSettingWeights(
    const std::array<double, kSettingCount>& weights) {
    const double sum = weights[0] + weights[1] + weights[2];
    return {weights[0] / sum, weights[1] / sum, weights[2] / sum};
}

}  // namespace zavav
