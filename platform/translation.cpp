#include "platform/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <optional>

namespace zavav {

namespace {

// The English messages, compiled from translations/zavav_en.ts into the program.
constexpr char kEnglishCatalogue[] = ":/translations/zavav_en.qm";

// The toolkit's own texts in Japanese ("Scroll Left", a file dialog's buttons, a
// field's context menu), from Debian's qt6-translations-l10n when it is installed.
constexpr char kToolkitCatalogue[] = "qtbase_ja";

std::optional<UiLanguage> g_selected;
bool g_loaded = false;         // the English catalogue is in the translator
bool g_toolkitLoaded = false;  // the toolkit's Japanese catalogue is in its translator

QTranslator& Translator() {
    static QTranslator* translator = new QTranslator;  // lives as long as the program
    return *translator;
}

QTranslator& ToolkitTranslator() {
    static QTranslator* translator = new QTranslator;  // lives as long as the program
    return *translator;
}

// " 1.0" at the end of a caption; the rest of it is the text to translate.
qsizetype VersionSuffixStart(const QString& text) {
    qsizetype i = text.size();
    while (i > 0 && (text[i - 1].isDigit() || text[i - 1] == u'.')) {
        --i;
    }
    if (i == text.size() || i == 0 || text[i - 1] != u' ' || !text[i].isDigit()) {
        return text.size();
    }
    return i - 1;
}

}  // namespace

UiLanguage SystemUiLanguage() {
    return UiLanguageFromEnvironment();
}

UiLanguage InterfaceLanguage() {
    if (!g_selected) {
        SelectUiLanguage(SystemUiLanguage());
    }
    return *g_selected;
}

void SelectUiLanguage(UiLanguage language) {
    g_selected = language;
    g_loaded = language == UiLanguage::kEnglish && Translator().load(kEnglishCatalogue);
    // Without the catalogue the toolkit's texts stay English, as they always were.
    g_toolkitLoaded = g_toolkitLoaded ||
                      (language == UiLanguage::kJapanese &&
                       ToolkitTranslator().load(
                           kToolkitCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    InstallTranslation();
}

void InstallTranslation() {
    if (QCoreApplication::instance() == nullptr) {
        return;  // installed when the application has started
    }
    QCoreApplication::removeTranslator(&Translator());
    QCoreApplication::removeTranslator(&ToolkitTranslator());
    if (InterfaceLanguage() == UiLanguage::kEnglish && g_loaded) {
        QCoreApplication::installTranslator(&Translator());
    }
    if (InterfaceLanguage() == UiLanguage::kJapanese && g_toolkitLoaded) {
        QCoreApplication::installTranslator(&ToolkitTranslator());
    }
}

QString TranslatedText(const char* context, const char* text) {
    return TranslatedTextIn(InterfaceLanguage(), context, text);
}

QString TranslatedTextIn(UiLanguage language, const char* context, const char* text) {
    const QString source = QString::fromUtf8(text != nullptr ? text : "");
    if (language != UiLanguage::kEnglish || source.isEmpty()) {
        return source;
    }
    // The catalogue of the interface when it is English, else one of its own.
    static QTranslator* english = nullptr;
    if (english == nullptr) {
        english = new QTranslator;  // lives as long as the program
        (void)english->load(kEnglishCatalogue);
    }
    const QTranslator& catalogue = g_loaded ? Translator() : *english;
    const qsizetype end = VersionSuffixStart(source);
    const QString head = source.left(end);
    const QString translated = catalogue.translate(context, head.toUtf8().constData());
    return (translated.isEmpty() ? head : translated) + source.mid(end);
}

QString DialogText(const char* text) {
    return TranslatedText(kDialogTextContext, text);
}

}  // namespace zavav
