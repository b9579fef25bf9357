#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "app/tool_windows.h"
#include "devicewindow/device_window.h"
#include "dialog/about_dlg.h"
#include "platform/data_exchange.h"
#include "platform/translation.h"
#include "tests/dialog_fixture.h"

namespace zavav {
namespace {

// Every text a person can read in a window: its title and its controls' texts.
QStringList ShownTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            texts << button->text();
        } else if (auto* box = qobject_cast<QGroupBox*>(child)) {
            texts << box->title();
        }
    }
    texts.removeAll(QString());
    return texts;
}

QStringList SystemMenuTexts(CDialog& dialog) {
    QStringList texts;
    for (const CMenu::Item& item : dialog.GetSystemMenu(FALSE)->Items()) {
        if (!(item.flags & MF_SEPARATOR)) {
            texts << DialogText(item.text.c_str());
        }
    }
    return texts;
}

bool HasJapanese(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x3000) {
            return true;
        }
    }
    return false;
}

// Each test chooses its language; the suite itself runs in Japanese.
class LanguageTest : public testing::Test {
  protected:
    void TearDown() override { SelectUiLanguage(UiLanguage::kJapanese); }
};

TEST_F(LanguageTest, EnglishShowsEveryTextInEnglish) {
    SelectUiLanguage(UiLanguage::kEnglish);
    ASSERT_EQ(InterfaceLanguage(), UiLanguage::kEnglish);
    ToolWindows tools;
    CSimulatorDlg dlg;
    tools.AddTo(dlg);
    ASSERT_TRUE(dlg.Create());
    CAboutDlg about(&dlg);
    ASSERT_TRUE(about.Create());
    QStringList texts =
        ShownTexts(dlg.Widget()) + ShownTexts(about.Widget()) + SystemMenuTexts(dlg) +
        QStringList{DialogText(kWholeNumberMessage), DialogText(kRealNumberMessage)};
    dlg.SendMessage(WM_COMMAND, IDC_RUN);
    dlg.SendMessage(WM_SYSCOMMAND, IDM_DEVICE);
    ASSERT_NE(tools.Device(), nullptr);
    texts += ShownTexts(tools.Device());
    for (const QString& text : texts) {
        EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
    }
    EXPECT_EQ(dlg.Widget()->windowTitle(), "Bell Inequality Simulator 1.0");
    EXPECT_EQ(about.Widget()->windowTitle(), "About Zavav");
    EXPECT_EQ(SystemMenuTexts(dlg), QStringList({"&Close", "&About Zavav...", "&Statistics...",
                                                 "&Explorer...", "A&pparatus...",
                                                 "Copy the run's co&mmand"}));
    EXPECT_EQ(static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RUN)->Widget())->text(), "Run");
    EXPECT_EQ(static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_MODEL_QUANTUM)->Widget())->text(),
              "Not used");
    // Texts that are no language stay as they are.
    EXPECT_TRUE(texts.contains("<"));
    EXPECT_TRUE(texts.contains("1     2     3"));
    EXPECT_TRUE(texts.contains("Zavav Version 1.0"));
}

TEST_F(LanguageTest, LanguageSwitchesBothWaysForNewWindows) {
    struct Case {
        UiLanguage language;
        const char* run;
        const char* unlike;
    };
    for (const Case& c : {Case{UiLanguage::kEnglish, "Run", "Unlike"},
                          Case{UiLanguage::kJapanese, "実行", "異スピン"},
                          Case{UiLanguage::kEnglish, "Run", "Unlike"}}) {
        SelectUiLanguage(c.language);
        CSimulatorDlg dlg;
        ASSERT_TRUE(dlg.Create());
        const QStringList texts = ShownTexts(dlg.Widget());
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.run))) << c.run;
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.unlike))) << c.unlike;
        // Windows of their own that use tr() follow the same choice.
        EXPECT_EQ(QCoreApplication::translate("Dialog", "実行"), QString::fromUtf8(c.run));
    }
}

TEST_F(LanguageTest, FailedReadSpeaksEnglish) {
    SelectUiLanguage(UiLanguage::kEnglish);
    CSimulatorDlg dlg;
    ASSERT_TRUE(dlg.Create());
    static_cast<QLineEdit*>(dlg.GetDlgItem(IDC_UNLIKE_RATE)->Widget())->setText("abc");
    MessageBoxCloser closer;
    EXPECT_EQ(dlg.UpdateData(TRUE), FALSE);
    EXPECT_EQ(closer.First(), "Enter a number.");
}

TEST_F(LanguageTest, VersionNumberAfterACaptionStaysAsItIs) {
    SelectUiLanguage(UiLanguage::kEnglish);
    EXPECT_EQ(DialogText("ベルの不等式シミュレータ 2.15"), "Bell Inequality Simulator 2.15");
    EXPECT_EQ(DialogText("1.0"), "1.0");
    EXPECT_EQ(DialogText("no such text"), "no such text");
    EXPECT_EQ(DialogText(nullptr), "");
}

// The toolkit's own texts on the program's surfaces: a tab bar's scroll buttons (the
// statistics and explorer windows) and a field's context menu.
QStringList ToolkitTexts() {
    QTabBar tabs;
    QStringList texts;
    for (QToolButton* button : tabs.findChildren<QToolButton*>()) {
        texts << button->accessibleName();
    }
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    texts.removeAll(QString());
    return texts;
}

// Japanese takes the toolkit's texts from its Japanese catalogue, English leaves them
// as they are; switching the language twice leaves each as it was.
TEST_F(LanguageTest, ToolkitTextsFollowTheLanguage) {
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    if (!QFileInfo::exists(catalogue)) {
        GTEST_SKIP() << catalogue.toStdString()
                     << " is not installed (Debian: qt6-translations-l10n)";
    }
    for (UiLanguage language :
         {UiLanguage::kJapanese, UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        SelectUiLanguage(language);
        const QStringList texts = ToolkitTexts();
        ASSERT_GE(texts.size(), 4);
        const bool japanese = language == UiLanguage::kJapanese;
        EXPECT_EQ(texts.contains(QString::fromUtf8("左へスクロール")), japanese);
        EXPECT_EQ(texts.contains("Scroll Left"), !japanese);
        for (const QString& text : texts) {
            EXPECT_EQ(HasJapanese(text), japanese) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace zavav
