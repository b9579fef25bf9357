#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "device/device_layout.h"
#include "devicewindow/device_window.h"
#include "dialog/about_dlg.h"
#include "explorewindow/explore_window.h"
#include "platform/translation.h"
#include "tests/dialog_fixture.h"

namespace zavav {
namespace {

// Where a control's text would lose pixels: the ink of the text, in the control's
// own font, against the room the control draws it in (pixels of the control).
struct Fit {
    QString text;
    QRect ink;
    QRect room;
    bool Fits() const { return room.contains(ink); }
};

// The pixels `text` colours when drawn in `font` with its left end at x and its
// baseline at y: drawn for real, since the font's boxes round outwards.
QRect InkAt(const QFont& font, const QString& text, int x, int baseline) {
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, margin + metrics.ascent(), text);
    painter.end();
    QRect ink;
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            if (qAlpha(image.pixel(px, py)) != 0) {
                ink |= QRect(px, py, 1, 1);
            }
        }
    }
    return ink.translated(x - margin, baseline - margin - metrics.ascent());
}

// Ink vertically centred in `room`, as buttons place their text; `left` of
// nothing centres it horizontally too.
QRect CentredInk(const QFont& font, const QString& text, const QRect& room,
                 std::optional<int> left) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    const int x = left ? *left : room.left() + (room.width() - width) / 2;
    const int baseline = room.top() + (room.height() - metrics.height()) / 2 + metrics.ascent();
    return InkAt(font, text, x, baseline);
}

// A label's or button's text as it is drawn: "&" marks the mnemonic, "&&" is an "&".
QString Drawn(const QString& text) {
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        drawn += text[i];
    }
    return drawn;
}

std::optional<Fit> Measure(QWidget* control) {
    const QFontMetrics metrics(control->font());
    QStyle* style = control->style();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text().isEmpty()) {
            return std::nullopt;  // the icon
        }
        // Left and top aligned in the whole label.
        return Fit{label->text(), InkAt(control->font(), Drawn(label->text()), 0, metrics.ascent()),
                   control->rect()};
    }
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        // The title stands on the frame's top line, between its left and right edges.
        const QRect room(1, 0, control->width() - 2, metrics.height());
        const QRect title(6, 0, metrics.horizontalAdvance(box->title()) + 4, metrics.height());
        return Fit{box->title(), title, room};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<QRadioButton*>(button) != nullptr) {
            const QRect room =
                style->subElementRect(QStyle::SE_RadioButtonContents, &option, button)
                    .intersected(control->rect());
            return Fit{button->text(),
                       CentredInk(control->font(), Drawn(button->text()), room, room.left()), room};
        }
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                               .intersected(control->rect());
        return Fit{button->text(),
                   CentredInk(control->font(), Drawn(button->text()), room, std::nullopt), room};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text().isEmpty()) {
            return std::nullopt;
        }
        // Inside the one-pixel border, after the field's own margin of two pixels.
        const QRect room = control->rect().adjusted(2, 1, -2, -1);
        const std::optional<int> left =
            edit->alignment() & Qt::AlignHCenter ? std::nullopt : std::optional<int>(2);
        return Fit{edit->text(), CentredInk(control->font(), edit->text(), room, left), room};
    }
    return std::nullopt;
}

// Three hidden labels of the template, no language, never shown, and too long
// for their own sizes from the start.
bool IsHiddenLeftover(const QString& text) {
    return text == "edit1 double" || text == "int edit02 " || text == "int edit03";
}

enum class FitWindow { kMain, kAbout, kExplorer, kDevice };

struct FitCase {
    UiLanguage language;
    FitWindow window;
};

class TextFitTest : public testing::TestWithParam<FitCase> {
  protected:
    void TearDown() override { SelectUiLanguage(UiLanguage::kJapanese); }
};

// Every text of every control, hidden ones too, at the template's sizes and with
// the real fonts: nothing may be clipped, in either language.
TEST_P(TextFitTest, EveryTextFitsItsControl) {
    SelectUiLanguage(GetParam().language);
    g_testSeed = 1;
    ToolWindows tools;
    CSimulatorDlg main;
    main.SetSeedClock(TestSeed);
    tools.AddTo(main);
    ASSERT_TRUE(main.Create());
    main.SendMessage(WM_COMMAND, IDC_RUN);  // the fields hold a run's texts
    CAboutDlg about(&main);
    ASSERT_TRUE(about.Create());
    CDialog& dialog = GetParam().window == FitWindow::kAbout ? static_cast<CDialog&>(about) : main;
    QList<QWidget*> controls = dialog.Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (GetParam().window == FitWindow::kExplorer) {
        // Every control of the explorer at its opening size, the weights behind
        // "More" shown too, with the longest texts its figures take (detection).
        main.SendMessage(WM_SYSCOMMAND, IDM_EXPLORER);
        ExploreWindow* explorer = tools.Explorer();
        ASSERT_NE(explorer, nullptr);
        explorer->MoreButton()->click();
        QCoreApplication::processEvents();  // laid out with the weights, as a user sees it
        explorer->SetModel(ExploreModel::kDetection);
        QCoreApplication::processEvents();
        controls.clear();
        for (QWidget* control : explorer->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(control);
            if (label != nullptr && label->wordWrap()) {
                continue;  // wrapped: its height follows its text
            }
            controls << control;
        }
    }

    int measured = 0;
    if (GetParam().window == FitWindow::kDevice) {
        main.SendMessage(WM_SYSCOMMAND, IDM_DEVICE);
        DeviceWindow* device = tools.Device();
        ASSERT_NE(device, nullptr);
        QCoreApplication::processEvents();
        controls.clear();
        for (QWidget* control : device->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(control);
            if (label == nullptr || !label->wordWrap()) {
                controls << control;
            }
        }
        // The play button with its other text, as it stands while playing.
        device->TogglePlay();
        std::optional<Fit> pause = Measure(device->PlayButton());
        device->TogglePlay();
        ASSERT_TRUE(pause);
        EXPECT_TRUE(pause->Fits()) << pause->text.toStdString();
        // The frame's texts at their longest, each within the room the frame leaves
        // it: a detector's width, the gap between the detectors, the two particles
        // at the source, the tallies' column beside the chart.
        const int gap = DetectorLeft(kRightSide) - DetectorRight(kLeftSide);
        const struct {
            DeviceText text;
            int room;
        } places[] = {
            {DeviceText::kTrial, gap},
            {DeviceText::kSource, gap},
            {DeviceText::kLeftDetector, kDetectorWidth},
            {DeviceText::kRightDetector, kDetectorWidth},
            {DeviceText::kMoved, kDetectorWidth},
            {DeviceText::kNoPlan, 2 * kParticleStart},
            {DeviceText::kUnlike, gap},
            {DeviceText::kTrials, kChartLeft - kTallyLeft - 16},
            {DeviceText::kUnlikeTrials, kChartLeft - kTallyLeft - 16},
            {DeviceText::kRate, kChartLeft - kTallyLeft - 16},
        };
        const QFontMetrics metrics(device->font());
        for (const auto& place : places) {
            const QString text = device->PlaceText({place.text, 0, 0, TextAlign::kLeft, 1000, 3});
            EXPECT_LE(metrics.horizontalAdvance(text), place.room) << text.toStdString();
            ++measured;
        }
    }
    for (QWidget* control : controls) {
        std::optional<Fit> fit = Measure(control);
        auto* label = qobject_cast<QLabel*>(control);
        if (fit && label != nullptr && label->contentsRect() != label->rect()) {
            // A label with margins draws its text inside them, and clips it at its edges.
            const QRect inside = label->contentsRect();
            fit->ink = InkAt(label->font(), Drawn(label->text()), inside.left(),
                             inside.top() + QFontMetrics(label->font()).ascent());
        }
        if (!fit || fit->text.isEmpty() || IsHiddenLeftover(fit->text)) {
            continue;
        }
        ++measured;
        EXPECT_TRUE(fit->Fits()) << '"' << fit->text.toStdString() << "\" needs x "
                                 << fit->ink.left() << ".." << fit->ink.right() << ", y "
                                 << fit->ink.top() << ".." << fit->ink.bottom() << "; room x "
                                 << fit->room.left() << ".." << fit->room.right() << ", y "
                                 << fit->room.top() << ".." << fit->room.bottom();
    }
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFitTest,
                         testing::Values(FitCase{UiLanguage::kJapanese, FitWindow::kMain},
                                         FitCase{UiLanguage::kEnglish, FitWindow::kMain},
                                         FitCase{UiLanguage::kJapanese, FitWindow::kAbout},
                                         FitCase{UiLanguage::kEnglish, FitWindow::kAbout},
                                         FitCase{UiLanguage::kJapanese, FitWindow::kExplorer},
                                         FitCase{UiLanguage::kEnglish, FitWindow::kExplorer},
                                         FitCase{UiLanguage::kJapanese, FitWindow::kDevice},
                                         FitCase{UiLanguage::kEnglish, FitWindow::kDevice}),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             const char* window =
                                 info.param.window == FitWindow::kAbout      ? "AboutBox"
                                 : info.param.window == FitWindow::kExplorer ? "Explorer"
                                 : info.param.window == FitWindow::kDevice   ? "Apparatus"
                                                                             : "MainDialog";
                             return std::string(info.param.language == UiLanguage::kEnglish
                                                    ? "English"
                                                    : "Japanese") +
                                    window;
                         });

}  // namespace
}  // namespace zavav
