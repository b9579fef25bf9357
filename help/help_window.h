#pragma once

#include <QWidget>

#include "language/ui_language.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace zavav {

// The guide in a window of its own: modeless, with back and forward, a way back
// to the table of contents at the top, and text search (Ctrl+F, then Enter or F3
// for the next match, Shift+Enter or Shift+F3 for the one before). Escape closes it.
class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(UiLanguage language);

    UiLanguage Language() const { return m_language; }
    // Shows the guide of that language from its top; the same language keeps
    // the place the reader had reached.
    void SetLanguage(UiLanguage language);

    // Brings the heading numbered `number` ("8", "5.3") to the top; false, and
    // the place kept, when the guide has no such heading.
    bool ShowSection(const QString& number);

    QTextBrowser* Browser() const { return m_browser; }
    QLineEdit* SearchField() const { return m_search; }

    // Selects the next (or previous) match of the search text, wrapping around
    // the guide; false when the guide does not hold it.
    bool Find(bool backward);

  private:
    QString Text(const char* text) const;  // in the window's language
    void ApplyTexts();
    void StartSearch();

    UiLanguage m_language;
    QTextBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_forward;
    QPushButton* m_contents;
    QLabel* m_searchLabel;
    QLineEdit* m_search;
    QPushButton* m_previous;
    QPushButton* m_next;
    QLabel* m_status;
};

}  // namespace zavav
