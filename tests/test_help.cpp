/*
 * Drives the help window and checks the guides it shows. The HelpTest cases go through the
 * simulator's dialog with key events, the others call ShowHelp themselves or read the guide files
 * without a window. The help window is shared: CurrentHelpWindow and ShowHelp hand out the one
 * that exists, so the tests that open it also call CloseHelp. LoadedGuide turns a Markdown guide
 * into its anchors, links and pictures, which GuideTest compares with the resources, once per
 * language.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "dialog/resource.h"
#include "help/guide_document.h"
#include "help/heading_anchor.h"
#include "help/help_window.h"
#include "help/show_help.h"
#include "language/ui_language.h"
#include "platform/translation.h"
#include "tests/dialog_fixture.h"

namespace zavav {
namespace {

class HelpTest : public DialogTest {
  protected:
    // The first test expects CurrentHelpWindow() to be null when it starts, so a window left by
    // another test would make it fail. The guide goes first, while the dialog it was opened from
    // still exists.
    void TearDown() override {
        CloseHelp();
        DialogTest::TearDown();
    }
};

// The keys go to whichever widget has the focus, so each F1 depends on the right window being
// active. That is why activation is awaited with ASSERT before the next key: otherwise F1 could
// land in the help window itself.
TEST_F(HelpTest, F1OpensTheGuideAndASecondF1RaisesTheSameWindow) {
    ASSERT_EQ(CurrentHelpWindow(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    HelpWindow* help = CurrentHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_FALSE(help->isModal());
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_FALSE(help->Browser()->document()->isEmpty());
    // Equal cache keys mean that both windows share the same icon data, not merely icons that look
    // alike.
    EXPECT_EQ(help->windowIcon().cacheKey(), window()->windowIcon().cacheKey());

    // Back to the simulator, which keeps working, and F1 again.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    // A whole run with the guide still open, ending in its count, shows that the guide does not
    // block the dialog.
    Click(IDC_RUN);
    EXPECT_EQ(Text(IDC_UNLIKE_COUNT), "540");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(CurrentHelpWindow(), help);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));

    // Escape closes it; F1 brings the same one back.
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    // Escape hides the window without destroying it: the pointer taken at the first F1 is compared
    // again after the last one.
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(window()->isVisible());
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(CurrentHelpWindow(), help);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(HelpTest, AModalDialogLeavesTheGuideUsable) {
    // The About box is modal to the simulator only; the guide opened beside it
    // must not be blocked.
    bool checked = false;
    // The callback has to be in place before the command is sent, because these checks can run
    // only while the box is open. It closes the box itself, and `checked` shows that it ran:
    // expectations in a callback that is not called would fail nobody.
    WhenModalShows([&](QWidget* about) {
        EXPECT_EQ(about->windowModality(), Qt::WindowModal);
        ShowHelp(UiLanguage::kJapanese);
        EXPECT_TRUE(QTest::qWaitForWindowActive(CurrentHelpWindow()));
        checked = true;
        about->close();
    });
    dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
    EXPECT_TRUE(checked);
}

// The guide speaks the interface's language, as zavav --lang chose it over the
// locale, and an open guide follows a change.
TEST(HelpLanguageTest, FollowsTheInterfaceLanguage) {
    // The window stays open between the two passes, so the second one tests the change of language
    // in an open guide, the first a fresh window.
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        SelectUiLanguage(language);
        HelpWindow* help = ShowHelp();
        EXPECT_EQ(help->Language(), language);
        EXPECT_EQ(help->Browser()->source(), GuideUrl(language));
    }
    // The selected language outlives the test, so Japanese is selected again for whatever runs
    // next.
    SelectUiLanguage(UiLanguage::kJapanese);
    CloseHelp();
}

TEST(HeadingAnchorTest, FollowsTheCommonMarkdownRule) {
    // One object serves a whole document, since it has to remember the names it gave: the second
    // "Notes" becomes "notes-1". Punctuation is dropped, not replaced, so "2.2" gives "22" and
    // "5/9" gives "59", while hyphens and underscores stay.
    HeadingAnchors anchors;
    EXPECT_EQ(anchors.Next("2.2 Counting: why 5/9"), "22-counting-why-59");
    EXPECT_EQ(anchors.Next("1. 実験のしくみ（概要）"), "1-実験のしくみ概要");
    EXPECT_EQ(anchors.Next("zavav-cli run_table"), "zavav-cli-run_table");
    EXPECT_EQ(anchors.Next("Notes"), "notes");
    EXPECT_EQ(anchors.Next("Notes"), "notes-1");
}

// A guide as the help window loads it, with what its links and pictures name.
struct LoadedGuide {
    // AnchorHeadings has to run before the walk, which reads the anchor names back from the
    // character formats. A link whose text changes format midway consists of several fragments and
    // is listed once for each, so the size of `links` is not a count of distinct links.
    explicit LoadedGuide(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        document.setMarkdown(QString::fromUtf8(file.readAll()));
        AnchorHeadings(document);
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                for (const QString& name : format.anchorNames()) {
                    anchors.insert(name);
                }
                if (!format.anchorHref().isEmpty()) {
                    links << format.anchorHref();
                }
                if (format.isImageFormat()) {
                    images << format.toImageFormat().name();
                }
            }
        }
    }
    QTextDocument document;
    QSet<QString> anchors;
    QStringList links;
    QStringList images;
};

class GuideTest : public testing::TestWithParam<UiLanguage> {};

TEST_P(GuideTest, WindowShowsTheGuideOfItsLanguage) {
    const UiLanguage language = GetParam();
    const bool english = language == UiLanguage::kEnglish;
    HelpWindow* help = ShowHelp(language);
    EXPECT_EQ(help->windowTitle(), english ? QString("Help") : QString::fromUtf8("ヘルプ"));
    EXPECT_EQ(help->Browser()->source(), GuideUrl(language));
    const QString text = help->Browser()->toPlainText();
    EXPECT_TRUE(text.startsWith(english ? QString("Zavav user's guide")
                                        : QString::fromUtf8("Zavav 利用の手引き")))
        << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("5/9"));
    // Emphasis that Markdown did not take (a mark beside Japanese punctuation, say)
    // would show its asterisks.
    EXPECT_FALSE(text.contains("**")) << text.mid(text.indexOf("**") - 40, 80).toStdString();
    // A link of the contents brings its section up; Back returns to the top.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    QTextBrowser* browser = help->Browser();
    const QString contentsLink = english ? "#5-reading-the-window" : "#5-ウィンドウの読み方";
    // Resolving a bare fragment against the current source keeps the page and changes only the
    // position in it.
    browser->setSource(browser->source().resolved(QUrl(contentsLink)));
    const int scrolled = browser->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);
    // The point (8, 8) lies just inside the top left corner of the view, so its block is the
    // topmost one shown: the heading must be at the top, not just somewhere in sight.
    EXPECT_EQ(
        browser->cursorForPosition(QPoint(8, 8)).block().text(),
        english ? QString("5. Reading the window") : QString::fromUtf8("5. ウィンドウの読み方"));
    browser->backward();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    // The text is spaced as in the HTML guide, again after a link reloaded the page;
    // the tables keep their rows tight.
    int spaced = 0;
    // Both kinds of block are counted because the check inside the loop would also pass on a
    // document without tables or without spacing; the minimums after the loop rule that out.
    int tightCells = 0;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        const bool inTable = QTextCursor(b).currentTable() != nullptr;
        const bool isSpaced =
            b.blockFormat().lineHeightType() == QTextBlockFormat::ProportionalHeight &&
            b.blockFormat().lineHeight() > 100;
        spaced += !inTable && isSpaced;
        tightCells += inTable && !isSpaced;
        EXPECT_FALSE(inTable && isSpaced) << b.text().toStdString();
    }
    EXPECT_GT(spaced, 50);
    EXPECT_GT(tightCells, 50);
    // Every picture is drawn from the resources, none is left as a broken image.
    for (QTextBlock b = help->Browser()->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                // The guide names its pictures relative to itself, so the name is resolved against
                // the page before the document is asked for it.
                const QVariant image = help->Browser()->document()->resource(
                    QTextDocument::ImageResource, help->Browser()->source().resolved(name));
                EXPECT_TRUE(image.isValid()) << name.toStdString();
            }
        }
    }
    CloseHelp();
}

TEST_P(GuideTest, EveryLinkAndPictureResolves) {
    const QUrl url = GuideUrl(GetParam());
    // A qrc URL and a resource file name share their path: qrc:/x is opened as ":/x".
    const LoadedGuide guide(":" + url.path());
    // These minimums keep the loops below from passing on a guide in which nothing was found.
    EXPECT_GE(guide.links.size(), 10);
    EXPECT_GE(guide.images.size(), 3);
    for (const QString& href : guide.links) {
        const QUrl target = url.resolved(QUrl(href));
        if (target.scheme() == "http" || target.scheme() == "https") {
            continue;  // the references, read in a web browser
        }
        ASSERT_EQ(target.scheme(), "qrc") << href.toStdString();
        ASSERT_TRUE(QFile::exists(":" + target.path())) << href.toStdString();
        if (target.hasFragment()) {
            // Links within the page use the anchors already collected; another page is loaded for
            // its own. The conditional then yields a temporary set, which the const reference
            // keeps alive to the end of the block.
            const QSet<QString>& anchors = target.path() == url.path()
                                               ? guide.anchors
                                               : LoadedGuide(":" + target.path()).anchors;
            EXPECT_TRUE(anchors.contains(target.fragment())) << href.toStdString();
        }
    }
    for (const QString& name : guide.images) {
        const QString path = ":" + url.resolved(QUrl(name)).path();
        // Loading the image asks more than that the file exists: data that cannot be decoded gives
        // a null image too.
        EXPECT_FALSE(QImage(path).isNull()) << name.toStdString();
    }
}

TEST_P(GuideTest, SearchFindsTextAndWrapsAround) {
    HelpWindow* help = ShowHelp(GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->Browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), help->SearchField());
    QTest::keyClicks(help->SearchField(), "5/9");
    QTest::keyClick(help->SearchField(), Qt::Key_Return);
    const int first = help->Browser()->textCursor().selectionStart();
    EXPECT_EQ(help->Browser()->textCursor().selectedText(), "5/9");
    // No selection starts at -1, so the loop searches at least once. It ends when a search comes
    // back to the first match, and the limit of 200 stops it if that does not happen.
    int wrapped = -1;
    for (int i = 0; i < 200 && wrapped != first; ++i) {
        ASSERT_TRUE(help->Find(false));
        wrapped = help->Browser()->textCursor().selectionStart();
    }
    EXPECT_EQ(wrapped, first);
    help->SearchField()->setText("no such words here");
    EXPECT_FALSE(help->Find(false));
    // Escape closes the window from the search field too.
    QTest::keyClick(help->SearchField(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    CloseHelp();
}

// The HTML guide of the documentation folder: its links and pictures resolve as
// in the help window. The pictures are installed beside it from docs/guide/images.
TEST_P(GuideTest, HtmlLinksAndPicturesResolve) {
    const QString language = GetParam() == UiLanguage::kEnglish ? "en" : "ja";
    const QDir htmlDir(ZAVAV_GUIDE_HTML_DIR);
    // ASSERT cannot be used in a lambda that returns a value, so a file that does not open is
    // reported by EXPECT and read as empty text.
    auto read = [&](const QString& name) {
        QFile file(htmlDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(file.readAll());
    };
    auto ids = [](const QString& html) {
        QSet<QString> found;
        // The space before id keeps attributes such as data-id out. The raw string needs its own
        // delimiter `re`, since the pattern itself contains a parenthesis followed by a quote,
        // which would end a plain one.
        static const QRegularExpression id(R"re( id="([^"]*)")re");
        for (auto it = id.globalMatch(html); it.hasNext();) {
            found.insert(it.next().captured(1));
        }
        return found;
    };
    const QString html = read(language + ".html");
    EXPECT_TRUE(html.contains(QString("<html lang=\"%1\">").arg(language)));
    EXPECT_TRUE(html.contains("<table>"));  // the tables of the guide are rendered
    static const QRegularExpression href(R"re(href="([^"]*)")re");
    int internal = 0;
    for (auto it = href.globalMatch(html); it.hasNext();) {
        // A link that is only a fragment takes the page's own name here, so the path below names a
        // file for it as well.
        const QUrl target = QUrl(language + ".html").resolved(QUrl(it.next().captured(1)));
        if (target.scheme() == "http" || target.scheme() == "https") {
            continue;
        }
        ASSERT_TRUE(htmlDir.exists(target.path())) << target.toString().toStdString();
        if (target.hasFragment()) {
            EXPECT_TRUE(ids(read(target.path())).contains(target.fragment()))
                << target.toString().toStdString();
            // Only links with a fragment are counted, each after its id was looked up in the file
            // it points to.
            ++internal;
        }
    }
    EXPECT_GE(internal, 20);
    static const QRegularExpression src(R"re(<img src="([^"]*)")re");
    const QDir sourceDir(ZAVAV_GUIDE_SOURCE_DIR);
    int pictures = 0;
    for (auto it = src.globalMatch(html); it.hasNext(); ++pictures) {
        const QString picture = it.next().captured(1);
        // The prefix matters because the picture is looked up in the source folder, whereas a
        // reader's browser looks beside the HTML file.
        EXPECT_TRUE(picture.startsWith("images/")) << picture.toStdString();
        EXPECT_TRUE(sourceDir.exists(picture)) << picture.toStdString();
    }
    EXPECT_GE(pictures, 3);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GuideTest,
                         testing::Values(UiLanguage::kJapanese, UiLanguage::kEnglish),
                         [](const auto& info) {
                             // The returned word becomes part of the test's name, so a failure
                             // tells which guide it concerns.
                             return info.param == UiLanguage::kEnglish ? "English" : "Japanese";
                         });

}  // namespace
}  // namespace zavav
