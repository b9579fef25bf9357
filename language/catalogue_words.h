#pragma once

#include <string_view>

#include "language/human_words.h"

namespace zavav {

// A text of the English catalogue: its Japanese source, the catalogue's comment that
// tells two uses of one source apart (usually none), and its English.
struct CatalogueEntry {
    const char* source;
    const char* comment;
    const char* english;
};

}  // namespace zavav

// Generated from translations/zavav_en.ts when the build is configured.
#include "language/catalogue_entries.h"

namespace zavav {

// A word of the interface in both languages, its English from the catalogue: the
// catalogue is the one place a Japanese word gets its English, so that the tool and
// the page say what the windows say. A source the catalogue does not translate
// does not compile.
consteval HumanText CatalogueWord(std::string_view source, std::string_view comment = "") {
    for (const CatalogueEntry& entry : kCatalogueEntries) {
        if (entry.source == source && entry.comment == comment) {
            return {entry.source, entry.english};
        }
    }
    throw "the English catalogue does not translate this text";
}

}  // namespace zavav
