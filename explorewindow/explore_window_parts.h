#pragma once

#include <QLocale>
#include <QString>

class QLabel;

#include "explore/explore_view.h"

// What the explorer window's files share: its controls' steps, and how it writes
// numbers and names the models.
namespace zavav::explore_window {

inline constexpr int kWeightSteps = static_cast<int>(kMaxSetWeight);  // a weight slider's range
inline constexpr int kEfficiencySteps = 1000;  // η = v / 1000, from 0.001 to 1
inline constexpr int kCheatPoints = 51;  // the best cheat's curve: η by 0.02, and the threshold
inline constexpr double kScanStep = 1;   // degrees, 0 to 180
inline constexpr int kScanDecimals = 0;  // of the scan's start and step

const QLocale& Japanese();
double Efficiency(int step);
// A rate as the window writes it; "-" where there is none.
QString Fixed(double value, int decimals = 4);
// The model's title in the list, with its mnemonic.
QString ModelTitle(ExploreModel model);
// Shows a figure and gives a screen reader the same: its name carries the number
// (`spoken`, or the text itself when that says what it is), and a change of it is
// announced.
void ShowFigure(QLabel& label, const QString& text, const QString& spoken = QString());

}  // namespace zavav::explore_window
