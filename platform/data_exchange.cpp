#include "platform/data_exchange.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

CWnd& Control(CDataExchange* dx, int id) {
    return *dx->Dialog().GetDlgItem(id);
}

}  // namespace

void CDataExchange::Fail(const char* message) {
    QMessageBox::warning(m_dialog->Widget(), QString(), DialogText(message));
    throw DataExchangeFailure{};
}

std::string FormatWholeNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string FormatRealNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", 15, value);
    return text;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    const std::string digits(TrimBlanks(text));
    if (digits.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<double> ParseRealNumber(std::string_view text) {
    const std::string number(TrimBlanks(text));
    if (number.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (*end != '\0') {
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
    const std::optional<int> read = ParseWholeNumber(control.GetWindowText());
    if (!read) {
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
    const std::optional<double> read = ParseRealNumber(control.GetWindowText());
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
    for (int radioId : RadioGroupFrom(controls, IndexOfId(controls, id))) {
        radios.push_back(static_cast<QAbstractButton*>(dx->Dialog().GetDlgItem(radioId)->Widget()));
    }
    if (dx->SaveAndValidate()) {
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
