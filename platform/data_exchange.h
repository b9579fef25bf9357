#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/translatable.h"
#include "platform/win_types.h"

namespace zavav {

class CDialog;

// Thrown by CDataExchange::Fail, caught by UpdateData: the rest is skipped.
struct DataExchangeFailure {};

// The state of one UpdateData pass: the direction, and the dialog whose controls
// are exchanged. A failed read shows its message and ends the pass.
class CDataExchange {
  public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_saveAndValidate(saveAndValidate != FALSE), m_dialog(dialog) {}

    // True: controls to members, each read validated; false: members to controls.
    bool SaveAndValidate() const { return m_saveAndValidate; }
    CDialog& Dialog() const { return *m_dialog; }

    // Shows the message and stops the exchange at this control.
    [[noreturn]] void Fail(const char* message);

  private:
    bool m_saveAndValidate;
    CDialog* m_dialog;
};

// The texts the platform puts into a field and reads out of it.
std::string FormatWholeNumber(int value);    // "%d"
std::string FormatRealNumber(double value);  // "%.*g" at precision 15
// As the class library reads a field: blanks around and a sign allowed.
std::optional<int> ReadFieldInteger(std::string_view text);
std::optional<double> ReadFieldReal(std::string_view text);

inline constexpr char kWholeNumberMessage[] =
    ZAVAV_TRANSLATABLE("Dialog", "整数を入力してください。");
inline constexpr char kRealNumberMessage[] =
    ZAVAV_TRANSLATABLE("Dialog", "数字を入力してください。");

void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
// The index of the checked button of the radio group that begins at control id,
// -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);

// Any fixed text type with View() and Assign(string_view).
template <typename Text>
requires requires(Text t, std::string_view s) {
    t.View();
    t.Assign(s);
}
void DDX_Text(CDataExchange* dx, int id, Text& value) {
    std::string text(value.View());
    DDX_Text(dx, id, text);
    if (dx->SaveAndValidate()) {
        value.Assign(text);
    }
}

}  // namespace zavav
