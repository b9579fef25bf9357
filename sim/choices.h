#pragma once

#include <optional>
#include <string_view>

namespace zavav {

// The model a run simulates. kNone: no model is chosen, and a run then only seeds
// its source; it draws nothing and computes nothing.
enum class Model { kHidden, kQuantum, kNone };

// The instruction sets the hidden-variable model draws from: all eight, or all
// but the two uniform ones (sets 0 and 4).
enum class Sets { kExcluded, kAll };

// The two options of a run.
struct RunChoices {
    Model model = Model::kHidden;
    Sets sets = Sets::kExcluded;

    friend bool operator==(const RunChoices&, const RunChoices&) = default;
};

// The choices' names in options, files and addresses: the same in every language.
inline constexpr std::string_view kModelNames[] = {"hidden", "quantum"};  // by Model
inline constexpr std::string_view kSetsNames[] = {"excluded", "all"};     // by Sets

// The name of a model that runs (kHidden or kQuantum), and of a set choice.
std::string_view ModelName(Model model);
std::string_view SetsName(Sets sets);
// None for any other text, kNone's included.
std::optional<Model> ModelFromName(std::string_view name);
std::optional<Sets> SetsFromName(std::string_view name);

}  // namespace zavav
