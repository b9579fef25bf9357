/*
 * Moves values between a dialog's controls and variables, in the direction that SaveAndValidate
 * gives. Saving a number parses the field's text; if that fails, the field gets the focus, a
 * message is shown and an exception ends the exchange. The variable of the failing field keeps its
 * old value, but fields saved before it already hold their new ones. The reading and formatting
 * functions know nothing of the dialog.
 */
#include "platform/data_exchange.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QWidget>
#include <cstdio>
#include <locale>
#include <sstream>

#include "numbers/read_number.h"
#include "platform/control_order.h"
#include "platform/dialog.h"
#include "platform/translation.h"

namespace zavav {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The id must belong to a control of this dialog, since the pointer is dereferenced at once.
CWnd& Control(CDataExchange* dx, int id) {
    return *dx->Dialog().GetDlgItem(id);
}

}  // namespace

void CDataExchange::Fail(const char* message) {
    // The box is modal, so the throw happens only after the user has closed it. Because control
    // never returns from here, the DDX_Text functions can use the value they read without another
    // check.
    QMessageBox::warning(m_dialog->Widget(), QString(), DialogText(message));
    throw DataExchangeFailure{};
}

std::string FormatWholeNumber(int value) {
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string FormatRealNumber(double value) {
    return FormatGeneral(value, 15);
}

std::optional<int> ReadFieldInteger(std::string_view text) {
    std::string_view digits = TrimBlanks(text);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    uint64_t value = 0;
    // The limit applies to the magnitude, as the sign is already stripped: 2147483648 after a
    // minus, 2147483647 otherwise. An int's lowest value can thus be read, though its magnitude
    // does not fit an int.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (!ReadWholeNumber(digits, 0, limit, value).empty()) {
        return std::nullopt;
    }
    // Negated in 64 bits, where 2147483648 still fits, and narrowed only afterwards.
    return static_cast<int>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
}

std::optional<double> ReadFieldReal(std::string_view text) {
    // A field takes what C's strtod takes ("1e-3" too), with '.' in every locale.
    const std::string number(TrimBlanks(text));
    std::istringstream in(number);
    in.imbue(std::locale::classic());
    double value = 0;
    // The number must use up the whole text: "1.5 2" yields 1.5 but leaves characters behind, so
    // it is refused.
    if (number.empty() || !(in >> value) || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return value;
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    CWnd& control = Control(dx, id);
    if (!dx->SaveAndValidate()) {
        control.SetWindowText(FormatWholeNumber(value));
        return;
    }
    const std::optional<int> read = ReadFieldInteger(control.GetWindowText());
    if (!read) {
        // Must come before Fail, which throws.
        control.SetFocus();
        dx->Fail(kWholeNumberMessage);
    }
    value = *read;
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    CWnd& control = Control(dx, id);
    if (!dx->SaveAndValidate()) {
        control.SetWindowText(FormatRealNumber(value));
        return;
    }
    const std::optional<double> read = ReadFieldReal(control.GetWindowText());
    if (!read) {
        control.SetFocus();
        dx->Fail(kRealNumberMessage);
    }
    value = *read;
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    CWnd& control = Control(dx, id);
    if (dx->SaveAndValidate()) {
        value = control.GetWindowText();
    } else {
        control.SetWindowText(value);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    // The group runs from this control to the next one that begins a group.
    const auto& controls = dx->Dialog().Template().controls;
    std::vector<QAbstractButton*> radios;
    // An id that is not in the template gives an index past the end and so an empty group; saving
    // then stores -1.
    for (int radioId : RadioGroupFrom(controls, IndexOfId(controls, id))) {
        // The cast holds because RadioGroupFrom returns only ids of radio button controls.
        radios.push_back(static_cast<QAbstractButton*>(dx->Dialog().GetDlgItem(radioId)->Widget()));
    }
    if (dx->SaveAndValidate()) {
        // The value is the button's position in its group, not its control id: the second button
        // gives 1, and no checked button gives -1.
        value = -1;
        for (size_t k = 0; k < radios.size(); ++k) {
            if (radios[k]->isChecked()) {
                value = static_cast<int>(k);
                break;
            }
        }
        return;
    }
    for (size_t k = 0; k < radios.size(); ++k) {
        radios[k]->setChecked(static_cast<int>(k) == value);
    }
}

}  // namespace zavav
