#include <QCoreApplication>
#include <QLocale>

#include "charts/charts.h"
#include "platform/dialog_font.h"

namespace zavav {

std::optional<ChartKind> ChartKindFromName(std::string_view name) {
    if (name == "histogram") {
        return ChartKind::kHistogram;
    }
    if (name == "convergence") {
        return ChartKind::kConvergence;
    }
    if (name == "pairs") {
        return ChartKind::kPairs;
    }
    return std::nullopt;
}

std::optional<ImageFormat> ImageFormatFromExtension(std::string_view extension) {
    if (extension == "png") {
        return ImageFormat::kPng;
    }
    if (extension == "svg") {
        return ImageFormat::kSvg;
    }
    return std::nullopt;
}

QFont ChartFont() {
    return JapaneseUiFont(9);
}

QString ResultLabel(const BatchResult& result) {
    QString label;
    if (result.choices.model == Model::kQuantum) {
        label = QCoreApplication::translate("zavav::Charts", "隠れた変数なし");
    } else if (result.choices.sets == Sets::kExcluded) {
        label =
            QCoreApplication::translate("zavav::Charts", "隠れた変数あり（１と５を使用しない）");
    } else {
        label = QCoreApplication::translate("zavav::Charts", "隠れた変数あり（１と５を使用する）");
    }
    return QCoreApplication::translate("zavav::Charts", "%1・%2 回")
        .arg(label, QLocale(QLocale::Japanese).toString(static_cast<qulonglong>(result.runs)));
}

}  // namespace zavav
