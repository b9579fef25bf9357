#include "game/class_view.h"

namespace zavav {

ClassView MakeClassView(std::span<const FinishedRound>, GameKind game, UiLanguage) {
    ClassView view;
    view.game = game;
    return view;
}

}  // namespace zavav
