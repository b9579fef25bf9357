#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QByteArray;
class QHBoxLayout;
class QPushButton;

namespace zavav {

// A modeless window of its own beside the main dialog, owned (and deleted) by it:
// Enter presses the focused push button or the window's default one, Escape closes,
// F1 asks the host for help; saving asks for a path and writes the file whole.
class ToolWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ToolWindow)

  public:
    // Asks where to save; an empty answer cancels. Replaceable for tests.
    using SavePathAsker =
        std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;

    // A top-level window titled `title`, with the owner's icon and `font`.
    ToolWindow(QWidget* owner, const QFont& font, const QString& title);

    // Shows the window (restored when minimised), in front and active.
    void ShowAndRaise();

    void SetSavePathAsker(SavePathAsker asker) { m_askSavePath = std::move(asker); }
    // What F1 does here: the host opens the program's help.
    void SetHelpHandler(std::function<void()> showHelp) { m_showHelp = std::move(showHelp); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

    // What Enter presses when the focus is not on an enabled push button; none
    // when it returns null or a disabled button.
    virtual QPushButton* DefaultButton() const { return nullptr; }

    QString AskSavePath(const QString& caption, const QString& filter);
    // Asks where to save a chart: a path that ends in .png or .svg, or empty when the
    // user cancels or names another kind of file (then the reason is shown).
    QString AskChartPath();

    // The row under a window's views: saving the chart and the result on the left,
    // Close on the right. Close closes the window; the saves are the caller's to connect.
    struct ExportRow {
        QHBoxLayout* layout = nullptr;
        QPushButton* saveChart = nullptr;
        QPushButton* saveResult = nullptr;
        QPushButton* close = nullptr;
    };
    ExportRow MakeExportRow();
    // A warning box titled like the window, in its font; returns once answered.
    void ShowError(const QString& text);
    // Writes the whole file or nothing; empty on success, else the message to show.
    QString WriteFile(const QString& path, const QByteArray& bytes);

  private:
    SavePathAsker m_askSavePath;
    std::function<void()> m_showHelp;
};

// Tab lands on the chosen option of `choice` only, and the arrows move among its
// options, as in the main dialog: a choice is one stop on the way round a window.
void OneTabStopPerChoice(QButtonGroup& choice);

}  // namespace zavav
