/*
 * Shows the guide in a window of its own, with history buttons and a text search. Each page load
 * ends in GuideBrowser, which names the headings and spaces the lines; ShowSection relies on those
 * names to turn a section number into a link. The buttons and the shortcuts lead to the same
 * browser calls and to Find. The window keeps its own language, and SetLanguage changes the texts
 * and the guide together.
 */
#include "help/help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "help/guide_document.h"
#include "platform/translatable.h"
#include "platform/translation.h"

namespace zavav {

namespace {

// The window's texts, in the catalogue like every other; the window shows them in
// its own language, which follows the interface's whenever help is asked for.
constexpr char kTitle[] = ZAVAV_TRANSLATABLE("HelpWindow", "ヘルプ");
constexpr char kBack[] = ZAVAV_TRANSLATABLE("HelpWindow", "戻る");
constexpr char kForward[] = ZAVAV_TRANSLATABLE("HelpWindow", "進む");
constexpr char kContents[] = ZAVAV_TRANSLATABLE("HelpWindow", "目次");
constexpr char kFind[] = ZAVAV_TRANSLATABLE("HelpWindow", "検索(Ctrl+F):");
constexpr char kPrevious[] = ZAVAV_TRANSLATABLE("HelpWindow", "前へ");
constexpr char kNext[] = ZAVAV_TRANSLATABLE("HelpWindow", "次へ");
constexpr char kNotFound[] = ZAVAV_TRANSLATABLE("HelpWindow", "見つかりません");

// The browser of the guide: every page it loads gets its heading anchors, and a
// link to a heading brings that heading to the top.
class GuideBrowser : public QTextBrowser {
  public:
    // Preparing a page twice does no harm: AnchorHeadings counts from the start on every call and
    // sets the same names, and SpaceLines sets the same line height.
    explicit GuideBrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {
        // Back and Forward reload the page without passing through doSetSource.
        connect(this, &QTextBrowser::sourceChanged, this, [this] {
            AnchorHeadings(*document());
            SpaceLines(*document());
        });
    }

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override {
        // The browser reloads the page even for a link within it.
        QTextBrowser::doSetSource(name, type);
        AnchorHeadings(*document());
        SpaceLines(*document());
        // The headings have no names while the base class loads the page, so its own jump cannot
        // find them. The scroll also has to follow SpaceLines, which moves the text down.
        if (name.hasFragment()) {
            scrollToAnchor(name.fragment());
        }
    }
};

}  // namespace

HelpWindow::HelpWindow(UiLanguage language)
    : QWidget(nullptr, Qt::Window),
      m_language(language),
      m_browser(new GuideBrowser(this)),
      m_back(new QPushButton(this)),
      m_forward(new QPushButton(this)),
      m_contents(new QPushButton(this)),
      m_searchLabel(new QLabel(this)),
      m_search(new QLineEdit(this)),
      m_previous(new QPushButton(this)),
      m_next(new QPushButton(this)),
      m_status(new QLabel(this)) {
    // Web links open in the system's browser; links among the resources stay in this window.
    m_browser->setOpenExternalLinks(true);
    m_searchLabel->setBuddy(m_search);
    m_search->setClearButtonEnabled(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_contents);
    bar->addStretch(1);
    bar->addWidget(m_searchLabel);
    bar->addWidget(m_search, 1);
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    bar->addWidget(m_status);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    // Tab order: the text first, so the keys scroll it and Tab walks its links.
    setTabOrder(m_browser, m_search);
    setTabOrder(m_search, m_previous);
    setTabOrder(m_previous, m_next);
    setTabOrder(m_next, m_back);
    setTabOrder(m_back, m_forward);
    setTabOrder(m_forward, m_contents);

    // Buttons start enabled, but there is no history yet; from here on the browser's signals
    // switch them.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_previous, &QPushButton::clicked, this, [this] { Find(true); });
    connect(m_next, &QPushButton::clicked, this, [this] { Find(false); });
    // returnPressed does not say which keys are held, so the modifiers are read here: Enter
    // searches forward, Shift+Enter backward.
    connect(m_search, &QLineEdit::returnPressed, this,
            [this] { Find(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    // The notice speaks of the text last searched for, so it goes as soon as the user edits that
    // text.
    connect(m_search, &QLineEdit::textEdited, m_status, &QLabel::clear);

    // Each shortcut is a child of the window: it works wherever the focus is within it and is
    // deleted with it.
    auto shortcut = [this](const QKeySequence& keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    shortcut(QKeySequence::Find, [this] { StartSearch(); });
    shortcut(QKeySequence::FindNext, [this] { Find(false); });
    shortcut(QKeySequence::FindPrevious, [this] { Find(true); });
    shortcut(QKeySequence::Back, [this] { m_browser->backward(); });
    shortcut(QKeySequence::Forward, [this] { m_browser->forward(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { m_browser->home(); });

    // The buttons and labels were created without text and get it here.
    ApplyTexts();
    m_browser->setSource(GuideUrl(m_language));
    m_browser->setFocus();
}

// Asking for the current language changes nothing, so the reader keeps the page and the place in
// it. Another language opens its guide from the beginning.
void HelpWindow::SetLanguage(UiLanguage language) {
    if (language == m_language) {
        return;
    }
    m_language = language;
    ApplyTexts();
    m_browser->clearHistory();
    m_browser->setSource(GuideUrl(m_language));
}

// Looks the number up in the page now loaded, such as "5.3", and returns false without moving when
// no heading bears it.
bool HelpWindow::ShowSection(const QString& number) {
    const QString anchor = SectionAnchor(*m_browser->document(), number);
    if (anchor.isEmpty()) {
        return false;
    }
    QUrl url = GuideUrl(m_language);
    url.setFragment(anchor);
    // Going through setSource instead of scrolling puts the jump into the history, so Back returns
    // to where the reader was.
    m_browser->setSource(url);
    return true;
}

// The context must be the one given to ZAVAV_TRANSLATABLE above, and `text` one of those
// constants, for the catalogue entry to be found.
QString HelpWindow::Text(const char* text) const {
    return TranslatedTextIn(m_language, "HelpWindow", text);
}

void HelpWindow::ApplyTexts() {
    setWindowTitle(Text(kTitle));
    m_back->setText(Text(kBack));
    m_back->setToolTip(QKeySequence(QKeySequence::Back).toString(QKeySequence::NativeText));
    m_forward->setText(Text(kForward));
    m_forward->setToolTip(QKeySequence(QKeySequence::Forward).toString(QKeySequence::NativeText));
    m_contents->setText(Text(kContents));
    // The same keys as the constructor's shortcut for the contents; a change to one needs the
    // other.
    m_contents->setToolTip(QKeySequence(Qt::ALT | Qt::Key_Home).toString(QKeySequence::NativeText));
    m_searchLabel->setText(Text(kFind));
    m_previous->setText(Text(kPrevious));
    m_previous->setToolTip(QStringLiteral("Shift+F3"));
    m_next->setText(Text(kNext));
    m_next->setToolTip(QStringLiteral("F3"));
    // A notice still showing would be in the former language.
    m_status->clear();
}

void HelpWindow::StartSearch() {
    m_search->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it.
    m_search->selectAll();
}

// Selects the next match, or the previous one, and returns whether there was one. Without a search
// text it moves the focus to the search field instead. Case is ignored, as no flag asks for it.
bool HelpWindow::Find(bool backward) {
    const QString text = m_search->text();
    if (text.isEmpty()) {
        StartSearch();
        return false;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // The search starts at the edge of the current selection, which is the last match, so repeated
    // calls step from one match to the next.
    bool found = m_browser->find(text, flags);
    if (!found) {
        // Wrap around: search again from the other end of the guide.
        const QTextCursor kept = m_browser->textCursor();
        // A second cursor is moved so that `kept` still holds the reader's position and selection.
        // If the only match lies above the cursor, a forward search fails first and then finds it
        // from the start.
        QTextCursor cursor = kept;
        cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(cursor);
        found = m_browser->find(text, flags);
        if (!found) {
            // Nothing matched anywhere, so the cursor goes back from the end of the guide to where
            // the reader had it.
            m_browser->setTextCursor(kept);
        }
    }
    m_status->setText(found ? QString() : Text(kNotFound));
    return found;
}

}  // namespace zavav
