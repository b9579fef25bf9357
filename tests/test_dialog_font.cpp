// The dialog's fonts under a Japanese locale, where fontconfig names the IPA
// families in Japanese. main() sets the locale before Qt reads its fonts; the
// ja_JP locale need not be generated, since only its name is read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "dialog/resource.h"
#include "dialog/simulator_dlg.h"
#include "platform/dialog_font.h"

namespace zavav {
namespace {

uint32_t SeedOne() {
    return 1;
}

// The main dialog after a run of seed 1, as the screen would show it.
QImage GrabAfterRun() {
    CSimulatorDlg dlg;
    dlg.SetSeedClock(SeedOne);
    dlg.Create();
    dlg.Widget()->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg.Widget());
    QTest::mouseClick(dlg.GetDlgItem(IDC_RUN)->Widget(), Qt::LeftButton);
    return dlg.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// This test program again, in another mode and environment; returns its stderr.
QString RunSelf(const QStringList& args, const QProcessEnvironment& env, int* status) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(60000);
    *status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return QString::fromLocal8Bit(child.readAllStandardError());
}

class JapaneseLocale : public testing::Test {
  protected:
    void SetUp() override {
        const QStringList families = QFontDatabase::families();
        if (!QFontDatabase::hasFamily("IPAPGothic") || !QFontDatabase::hasFamily("IPAGothic")) {
            GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
        }
        // Proof that the locale took: the families are listed by their Japanese names.
        ASSERT_TRUE(families.contains(QString::fromUtf8("IPA Pゴシック")));
        ASSERT_FALSE(families.contains("IPAPGothic"));
    }
};

TEST_F(JapaneseLocale, TheDialogAndNumberFontsAreStillTheIpaGothics) {
    const QFont dialogFont = DialogFont("ＭＳ Ｐゴシック", 9);
    const QFontInfo dialogInfo(dialogFont);
    EXPECT_TRUE(dialogInfo.family() == "IPAPGothic" ||
                dialogInfo.family() == QString::fromUtf8("IPA Pゴシック"))
        << dialogInfo.family().toStdString();
    EXPECT_EQ(dialogInfo.pixelSize(), 12);
    const QFontInfo numberInfo(NumberFieldFont(dialogFont));
    EXPECT_TRUE(numberInfo.family() == "IPAGothic" ||
                numberInfo.family() == QString::fromUtf8("IPAゴシック"))
        << numberInfo.family().toStdString();
}

TEST_F(JapaneseLocale, TheWindowIsPixelForPixelTheOneUnderCUtf8) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("c-utf8.png");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "C.UTF-8");
    env.insert("LC_ALL", "C.UTF-8");
    int status = 0;
    const QString err = RunSelf({"--grab", file}, env, &status);
    ASSERT_EQ(status, 0) << err.toStdString();
    const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    const QImage shown = GrabAfterRun();
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
}

TEST(NoJapaneseFont, OneWarningNamesThePackageAndTheDialogStillOpens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A fontconfig that knows no fonts at all.
    QFile config(dir.filePath("fonts.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(("<?xml version=\"1.0\"?><fontconfig><dir>" + dir.filePath("none") +
                  "</dir><cachedir>" + dir.filePath("cache") + "</cachedir></fontconfig>")
                     .toUtf8());
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", config.fileName());
    int status = 0;
    const QString err = RunSelf({"--grab", dir.filePath("none.png")}, env, &status);
    EXPECT_EQ(status, 0) << err.toStdString();
    EXPECT_EQ(err.count("fonts-ipafont-gothic"), 1) << err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("none.png")));
}

}  // namespace
}  // namespace zavav

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // `--grab FILE`: save the window after a run under the environment given, for a
    // parent test to compare.
    if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
        QApplication app(argc, argv);
        return zavav::GrabAfterRun().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    }
    setenv("LANG", "ja_JP.UTF-8", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
