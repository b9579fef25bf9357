#pragma once

// What the page's two modules share at their border with JavaScript.
#include <string>
#include <string_view>

#include "explore/chart_scheme.h"
#include "sim/choices.h"

namespace zavav {

// Texts cross as UTF-8 bytes with their size, so that any byte, NUL included, gets
// across: the script writes a text into the in-box (zavav_text_in) before a call
// that reads one; a call that gives a text leaves it in the out-box (zavav_text_out)
// and returns its size. web/binding.js is the script's side.
const std::string& TextIn();
int GiveText(std::string text);

// A refusal made in English (the number reader's, the engine's) as the page says it:
// in both languages by the one catalogue of refusals (ErrorIn), Japanese, a NUL, then
// English, in the out-box; returns the size. The page keeps both, so that a switch of
// language says it again (takeRefusal in web/binding.js).
int GiveRefusal(std::string_view english);

// The page's radio buttons, and the messages to its workers, give a choice by its
// place among the choices' names (kModelNames, kSetsNames); a place out of range is
// the first.
RunChoices ChoicesAt(int model, int sets);
int PlaceOf(Model model);
int PlaceOf(Sets sets);

// A colour of the charts' scheme as the page's canvas and SVG take it:
// "rgba(214, 39, 40, 0.314)".
std::string CssColour(Rgb rgb, int alpha = 255);

}  // namespace zavav
