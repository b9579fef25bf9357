/*
 * Gives the tool windows their shared behaviour: showing, keys, the export row, and saving. A save
 * goes from a path question, where an empty path means stop, to WriteFile, which returns its
 * failure as text for the caller to show with ShowError. The path question goes through a
 * replaceable function, so the rest of the save works without a file dialog.
 */
#include "platform/tool_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <string_view>

#include "files/file_name.h"
#include "files/safe_file.h"
#include "platform/dialog_accessible.h"

namespace zavav {

ToolWindow::ToolWindow(QWidget* owner, const QFont& font, const QString& title)
    : QWidget(owner, Qt::Window) {
    InstallDialogAccessibility();  // read as a window, with or without a dialog before it
    setWindowTitle(title);
    if (owner != nullptr) {
        // Taken once: a later change of the owner's icon doesn't reach this window.
        setWindowIcon(owner->windowIcon());
    }
    setFont(font);
    m_askSavePath = [](QWidget* parent, const QString& caption, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
    };
}

void ToolWindow::ShowAndRaise() {
    // show() alone would leave a minimised window minimised.
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

QString ToolWindow::AskSavePath(const QString& caption, const QString& filter) {
    return m_askSavePath(this, caption, filter);
}

QString ToolWindow::AskChartPath() {
    const QString path = AskSavePath(tr("グラフを保存"), tr("PNG 画像 (*.png);;SVG 画像 (*.svg)"));
    if (path.isEmpty()) {
        return {};
    }
    const std::string extension = FileExtension(path.toStdString());
    // The dialog's filter doesn't bind what the user types, so the extension is checked here. A
    // refused name returns empty just as a cancel does, and the caller needs no message of its
    // own.
    if (extension != "png" && extension != "svg") {
        ShowError(tr("グラフは .png か .svg のファイルに保存します。"));
        return {};
    }
    return path;
}

// The buttons and the layout have no parent yet: the caller must put the layout into the window,
// which then owns them.
ToolWindow::ExportRow ToolWindow::MakeExportRow() {
    ExportRow row;
    row.saveChart = new QPushButton(tr("グラフを保存(&G)..."));
    row.saveResult = new QPushButton(tr("結果を保存(&S)..."));
    row.close = new QPushButton(tr("閉じる(&C)"));
    for (QPushButton* button : {row.saveChart, row.saveResult, row.close}) {
        button->setAutoDefault(false);  // Enter is handled by the window (keyPressEvent)
    }
    QObject::connect(row.close, &QPushButton::clicked, this, [this] { close(); });
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.saveChart);
    row.layout->addWidget(row.saveResult);
    row.layout->addStretch();
    row.layout->addWidget(row.close);
    return row;
}

QString ToolWindow::WriteFile(const QString& path, const QByteArray& bytes) {
    const std::string why =
        WriteFileSafely(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
    // An empty reason means success.
    if (why.empty()) {
        return {};
    }
    return tr("%1 に保存できませんでした。\n%2")
        .arg(QFileInfo(path).fileName(), QString::fromStdString(why));
}

void ToolWindow::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setFont(font());
    box.exec();
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on the keypad carries the keypad modifier, which must not count as a held key.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        // A focused button that is disabled gives way to the default one, which is checked again
        // below as it may be null or disabled too.
        if (button == nullptr || !button->isEnabled()) {
            button = DefaultButton();
        }
        if (button != nullptr && button->isEnabled()) {
            button->click();
        }
    } else if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        close();
    } else if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        // The program's help, as F1 in the main dialog asks for it.
        if (m_showHelp) {
            m_showHelp();
        }
    } else {
        // Unhandled keys go to the base class, which ignores them so that they can travel on.
        QWidget::keyPressEvent(event);
    }
}

// Recomputes the focus policies of the whole group now and after each toggle. With B chosen among
// A, B and C, Tab stops at B alone; choosing C moves the stop there.
void OneTabStopPerChoice(QButtonGroup& choice) {
    const auto follow = [&choice] {
        for (QAbstractButton* option : choice.buttons()) {
            // With nothing chosen yet, every option stays a stop.
            const bool stop = option->isChecked() || choice.checkedButton() == nullptr;
            // Click focus takes an option out of the Tab order while the mouse can still focus it.
            option->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    follow();
    // The group is also the connection's context, so the captured reference is never used after
    // the group is destroyed.
    QObject::connect(&choice, &QButtonGroup::buttonToggled, &choice, follow);
}

}  // namespace zavav
