#include "web/binding.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <iterator>

#include "language/refusal_words.h"

namespace zavav {

namespace {

std::string& InBox() {
    static std::string box;
    return box;
}

std::string& OutBox() {
    static std::string box;
    return box;
}

template <typename Names>
std::string_view NameAt(const Names& names, int place) {
    return names[place > 0 && place < static_cast<int>(std::size(names)) ? place : 0];
}

template <typename Names>
int PlaceOfName(const Names& names, std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return 0;
}

}  // namespace

const std::string& TextIn() {
    return InBox();
}

int GiveText(std::string text) {
    OutBox() = std::move(text);
    return static_cast<int>(OutBox().size());
}

int GiveRefusal(std::string_view english) {
    std::string both = ErrorIn(english, UiLanguage::kJapanese);
    both += '\0';
    both += ErrorIn(english, UiLanguage::kEnglish);
    return GiveText(std::move(both));
}

RunChoices ChoicesAt(int model, int sets) {
    return {*ModelFromName(NameAt(kModelNames, model)), *SetsFromName(NameAt(kSetsNames, sets))};
}

int PlaceOf(Model model) {
    return PlaceOfName(kModelNames, ModelName(model));
}

int PlaceOf(Sets sets) {
    return PlaceOfName(kSetsNames, SetsName(sets));
}

std::string CssColour(Rgb rgb, int alpha) {
    char text[48];
    std::snprintf(text, sizeof text, "rgba(%d, %d, %d, %.3f)", rgb.red, rgb.green, rgb.blue,
                  alpha / 255.0);
    return text;
}

}  // namespace zavav

extern "C" {

// Room for a text of `size` bytes, read by the next call that takes one.
EMSCRIPTEN_KEEPALIVE char* zavav_text_in(int size) {
    zavav::InBox().assign(static_cast<size_t>(size > 0 ? size : 0), '\0');
    return zavav::InBox().data();
}

EMSCRIPTEN_KEEPALIVE const char* zavav_text_out() {
    return zavav::OutBox().data();
}

}  // extern "C"
