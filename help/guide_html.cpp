// Makes the HTML page of a guide: cmark-gfm (CommonMark with tables) renders the
// Markdown, then headings get the anchors the guide's links use, links to the
// other guide's Markdown point to its HTML, and the page gets a title and a style.
//
//   zavav-guide-html CMARK-GFM LANG GUIDE.md OUT.html

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <cstdio>

#include "help/heading_anchor.h"

namespace {

// The text a reader sees in a piece of rendered HTML. Tags go before entities are decoded, so an
// escaped "&lt;b&gt;" stays as the text "<b>" and is not removed as a tag.
QString PlainText(QString html) {
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\""));
    html.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // Last, so that nothing is decoded twice: "&amp;lt;" must end as "&lt;", and decoding the
    // ampersand earlier would turn it into "<".
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}

// Copies the body piece by piece, giving each heading an id made from its plain text. `title`
// receives the first heading text that is not empty, already escaped for HTML.
QString AnchorHeadings(const QString& body, QString& title) {
    static const QRegularExpression heading(QStringLiteral("<h([1-6])>(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    zavav::HeadingAnchors anchors;
    QString out;
    qsizetype at = 0;
    for (auto it = heading.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = PlainText(m.captured(2));
        if (title.isEmpty()) {
            title = text.toHtmlEscaped();
        }
        out += body.mid(at, m.capturedStart() - at);
        // The three values go in with one call of arg, so a "%1" within a heading's text is not
        // taken for a placeholder. The inner HTML is written back as it was rendered.
        out += QStringLiteral("<h%1 id=\"%2\">%3</h%1>")
                   .arg(m.captured(1), anchors.Next(text).toHtmlEscaped(), m.captured(2));
        at = m.capturedEnd();
    }
    // What follows the last heading; with no heading `at` is still 0 and the body comes back
    // whole.
    return out + body.mid(at);
}

// Turns "en.md#rules" into "en.html#rules"; without a fragment the second group is empty. The name
// may hold no slash, colon or dot, so web addresses and paths into folders stay as they are.
QString LinkPages(QString body) {
    static const QRegularExpression pageLink(
        QStringLiteral("href=\"([A-Za-z0-9_-]+)\\.md(#[^\"]*)?\""));
    return body.replace(pageLink, QStringLiteral("href=\"\\1.html\\2\""));
}

const char* const kStyle =
    "body{max-width:72em;margin:2em auto;padding:0 1em;line-height:1.6;"
    "font-family:sans-serif;color:#222}"
    "img{max-width:100%;image-rendering:pixelated}"
    "table{border-collapse:collapse}th,td{border:1px solid #999;padding:.2em .6em}"
    "code,pre{background:#f4f4f4}pre{padding:.5em;overflow-x:auto}";

}  // namespace

// Exits with 2 for a wrong call, 1 when rendering or writing fails, and 0 once the page is in
// place.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: zavav-guide-html CMARK-GFM LANG GUIDE.md OUT.html\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    QProcess cmark;
    cmark.start(QString::fromLocal8Bit(argv[1]),
                {QStringLiteral("--extension"), QStringLiteral("table"), QStringLiteral("--to"),
                 QStringLiteral("html"), QString::fromLocal8Bit(argv[3])});
    // A false wait covers both a renderer that could not start and one still running after 60
    // seconds; the other two tests catch a crash and a reported error.
    if (!cmark.waitForFinished(60000) || cmark.exitStatus() != QProcess::NormalExit ||
        cmark.exitCode() != 0) {
        std::fprintf(stderr, "zavav-guide-html: %s failed on %s\n", argv[1], argv[3]);
        return 1;
    }
    QString title;
    // This must come before the page is put together, because AnchorHeadings fills `title` on the
    // way.
    const QString body =
        LinkPages(AnchorHeadings(QString::fromUtf8(cmark.readAllStandardOutput()), title));
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width\">\n"
            "<title>%2</title>\n<style>%3</style>\n</head>\n<body>\n%4</body>\n"
            "</html>\n")
            .arg(QString::fromLocal8Bit(argv[2]), title, QString::fromLatin1(kStyle), body);
    // QSaveFile replaces the target only at commit, so a failed write leaves an earlier page
    // untouched.
    QSaveFile out(QString::fromLocal8Bit(argv[4]));
    if (!out.open(QIODevice::WriteOnly) || out.write(page.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "zavav-guide-html: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
