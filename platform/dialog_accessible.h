#pragma once

#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QString;
class QWidget;

namespace zavav {

// Teaches the toolkit's accessibility how a dialog reads: a dialog's hidden
// controls stay out of its tree (they never show and take no input), and so do
// its labels that are only a row of column numbers (the field under such a row
// says its columns in its description); its picture control is an image; a tool
// window reads as a window. Call before the
// first dialog or tool window is made; once is enough, more calls do nothing.
void InstallDialogAccessibility();

// For the program's other windows, through the same teaching; each names the widget
// too:
// - a drawn widget (a chart, a scale, a legend's square) reads as a picture with
//   that name (and the description it is given), not as an empty filler;
void ReadAsPicture(QWidget& widget, const QString& name);
// - a combo box reads by that name (its label's words), with the text it shows as
//   its value: the toolkit otherwise names it by that text, and a reader says
//   "10,000" without saying of what.
void ReadByItsName(QComboBox& box, const QString& name);

// - a slider reads its position as the quantity it stands for: its value is the
//   position times `scale` (η 0.889, not step 889 of 1000), with `text` of the
//   position as the value's words;
void ReadAsQuantity(QAbstractSlider& slider, double scale, std::function<QString(int)> text);
// - a checkable button that shows and hides a panel reads as a button that is
//   expanded or collapsed, not as a check box.
void ReadAsDisclosure(QAbstractButton& button);

// A control's text as a name, without its mnemonic or a label's closing colon:
// "実行回数(&N):" is "実行回数", "&Runs:" is "Runs" (language/mnemonic.h).
QString NameOfText(QString text);
// Names the window's buttons and tabs by their texts without mnemonics: the toolkit
// drops only the "&", and a reader would say "ランダム(R)". A name already given
// stays; call once its controls are built.
void NameWithoutMnemonics(QWidget& window);

}  // namespace zavav
