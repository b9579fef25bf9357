#include "sim/choices.h"

namespace zavav {

std::string_view ModelName(Model model) {
    return kModelNames[model == Model::kQuantum ? 1 : 0];
}

std::string_view SetsName(Sets sets) {
    return kSetsNames[sets == Sets::kAll ? 1 : 0];
}

std::optional<Model> ModelFromName(std::string_view name) {
    if (name == kModelNames[0]) {
        return Model::kHidden;
    }
    if (name == kModelNames[1]) {
        return Model::kQuantum;
    }
    return std::nullopt;
}

std::optional<Sets> SetsFromName(std::string_view name) {
    if (name == kSetsNames[0]) {
        return Sets::kExcluded;
    }
    if (name == kSetsNames[1]) {
        return Sets::kAll;
    }
    return std::nullopt;
}

}  // namespace zavav
