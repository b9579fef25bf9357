#include "platform/data_exchange.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

CWnd& Control(CDataExchange* pDX, int id) {
    return *pDX->m_pDlgWnd->GetDlgItem(id);
}

}  // namespace

void CDataExchange::Fail(const char* message) {
    QMessageBox::warning(m_pDlgWnd->Widget(), QString(), DialogText(message));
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

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    CWnd& control = Control(pDX, id);
    if (!pDX->m_bSaveAndValidate) {
        control.SetWindowText(FormatWholeNumber(value));
        return;
    }
    const std::optional<int> read = ParseWholeNumber(control.GetWindowText());
    if (!read) {
        control.SetFocus();
        pDX->Fail(kWholeNumberMessage);
    }
    value = *read;
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    CWnd& control = Control(pDX, id);
    if (!pDX->m_bSaveAndValidate) {
        control.SetWindowText(FormatRealNumber(value));
        return;
    }
    const std::optional<double> read = ParseRealNumber(control.GetWindowText());
    if (!read) {
        control.SetFocus();
        pDX->Fail(kRealNumberMessage);
    }
    value = *read;
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    CWnd& control = Control(pDX, id);
    if (pDX->m_bSaveAndValidate) {
        value = control.GetWindowText();
    } else {
        control.SetWindowText(value);
    }
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    // The group runs from this control to the next one that begins a group.
    const auto& controls = pDX->m_pDlgWnd->Template().controls;
    size_t first = 0;
    while (first < controls.size() && controls[first].id != id) {
        ++first;
    }
    std::vector<QAbstractButton*> radios;
    for (size_t i = first; i < controls.size(); ++i) {
        if (i > first && (controls[i].flags & kGroup)) {
            break;
        }
        if (controls[i].kind == ControlKind::kAutoRadioButton) {
            radios.push_back(static_cast<QAbstractButton*>(
                pDX->m_pDlgWnd->GetDlgItem(controls[i].id)->Widget()));
        }
    }
    if (pDX->m_bSaveAndValidate) {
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
