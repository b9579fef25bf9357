#pragma once

// Marks a text for translation where it is stored (a template, a table, a
// constant): it expands to the text itself, lupdate collects it under the given
// context, and the code that shows the text translates it at that moment.
// (scripts/update-translations tells lupdate to read it as QT_TRANSLATE_NOOP.)
#define ZAVAV_TRANSLATABLE(context, text) text

namespace zavav {

// The context of the texts the dialog manager shows: templates, system menus
// and the messages of the data exchange. Markers spell it out as "Dialog", since
// lupdate reads the source text and not this constant.
inline constexpr char kDialogTextContext[] = "Dialog";

}  // namespace zavav
