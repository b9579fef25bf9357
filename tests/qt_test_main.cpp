#include <gtest/gtest.h>

#include <QApplication>

#include "platform/translation.h"

// GUI tests run on Qt's offscreen platform unless a display is chosen explicitly.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The tests read the program's own texts whatever the machine's locale; those
    // about English choose it themselves.
    zavav::SelectUiLanguage(zavav::UiLanguage::kJapanese);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
