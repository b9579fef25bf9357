#include "sim/choices.h"

#include <cstddef>

namespace zavav {

namespace {

// The enumerator whose name it is: names are listed in the enumerators' order.
template <typename Choice, size_t N>
std::optional<Choice> FromName(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Choice>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view ModelName(Model model) {
    return kModelNames[model == Model::kQuantum ? 1 : 0];
}

std::string_view SetsName(Sets sets) {
    return kSetsNames[sets == Sets::kAll ? 1 : 0];
}

std::optional<Model> ModelFromName(std::string_view name) {
    return FromName<Model>(kModelNames, name);
}

std::optional<Sets> SetsFromName(std::string_view name) {
    return FromName<Sets>(kSetsNames, name);
}

}  // namespace zavav
