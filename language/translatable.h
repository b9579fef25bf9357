#pragma once

// Marks a text for translation where it is stored (a template, a table, a
// constant): it expands to the text itself, lupdate collects it under the given
// context, and the code that shows the text translates it at that moment, or takes
// its English from the catalogue (language/catalogue_words.h).
// (scripts/update-translations tells lupdate to read it as QT_TRANSLATE_NOOP.)
#define ZAVAV_TRANSLATABLE(context, text) text
