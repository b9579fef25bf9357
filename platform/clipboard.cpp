/*
 * Hands text to Qt's clipboard, which needs the QGuiApplication to exist already.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zavav {

void SetClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace zavav
