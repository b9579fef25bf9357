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

QString ModelLabel(const BatchResult& result) {
    if (result.choices.model == Model::kQuantum) {
        return QCoreApplication::translate("zavav::Charts", "隠れた変数なし");
    }
    if (result.choices.sets == Sets::kExcluded) {
        return QCoreApplication::translate("zavav::Charts", "隠れた変数あり（１と５を使用しない）");
    }
    return QCoreApplication::translate("zavav::Charts", "隠れた変数あり（１と５を使用する）");
}

QString ShortModelLabel(const BatchResult& result) {
    if (result.choices.model == Model::kQuantum) {
        return QCoreApplication::translate("zavav::Charts", "隠れた変数なし");
    }
    return result.choices.sets == Sets::kExcluded
               ? QCoreApplication::translate("zavav::Charts", "１と５を使用しない")
               : QCoreApplication::translate("zavav::Charts", "１と５を使用する");
}

QStringList ResultLabels(const BatchResult& result) {
    return {ResultLabel(result), ModelLabel(result), ShortModelLabel(result)};
}

QString ResultLabel(const BatchResult& result) {
    return QCoreApplication::translate("zavav::Charts", "%1・%2 回")
        .arg(ModelLabel(result),
             QLocale(QLocale::Japanese).toString(static_cast<qulonglong>(result.runs)));
}

namespace {

QString Rate(double rate) {
    return QString::number(rate, 'f', 4);
}

QString Count(uint64_t count) {
    return QLocale(QLocale::Japanese).toString(static_cast<qulonglong>(count));
}

// The mean rate and its 95 % interval (the mean itself for one run).
struct MeanText {
    QString mean;
    QString low;
    QString high;
};
MeanText MeanOf(const BatchResult& result) {
    const RateSummary rates = SummarizeRates(result);
    return {Rate(rates.mean), Rate(rates.ci95Low.value_or(rates.mean)),
            Rate(rates.ci95High.value_or(rates.mean))};
}

QString DescribeHistogram(const BatchResult& result) {
    const MeanText m = MeanOf(result);
    return QCoreApplication::translate("zavav::Charts",
                                       "実行ごとの異スピンの割合のヒストグラム、%1 "
                                       "回の実行（%2）：平均 %3、95 % 区間 %4 ～ "
                                       "%5、最低 %6、最高 %7。")
        .arg(Count(result.runs), ModelLabel(result), m.mean, m.low, m.high,
             Rate(result.min.unlikeCount / double(kTrialCount)),
             Rate(result.max.unlikeCount / double(kTrialCount)));
}

QString DescribeConvergence(const BatchRecord& input) {
    const BatchResult& result = input.result;
    if (input.unlikeCounts.empty()) {
        return QCoreApplication::translate(
                   "zavav::Charts",
                   "%1 回の実行（%2）は収束のグラフには描かれません（1,000,000 回まで）。")
            .arg(Count(result.runs), ModelLabel(result));
    }
    const MeanText m = MeanOf(result);
    return QCoreApplication::translate(
               "zavav::Charts", "最初の n 回の実行の平均（%1）：%2 回で %3、95 % 区間 %4 ～ %5。")
        .arg(ModelLabel(result), Count(result.runs), m.mean, m.low, m.high);
}

QString DescribePairs(const BatchResult& result) {
    QStringList cells;
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            const uint64_t trials = result.pairTrials[l][r];
            const QString rate = trials == 0
                                     ? QStringLiteral("-")
                                     : Rate(static_cast<double>(result.pairUnlike[l][r]) / trials);
            cells << QCoreApplication::translate("zavav::Charts", "左 %1・右 %2 は %3（%4 試行）")
                         .arg(l + 1)
                         .arg(r + 1)
                         .arg(rate, Count(trials));
        }
    }
    return QCoreApplication::translate("zavav::Charts",
                                       "観測方法の組み合わせごとの異スピンの割合（%1、%2 回の実行）：%3。")
        .arg(ModelLabel(result), Count(result.runs),
             cells.join(QCoreApplication::translate("zavav::Charts", "、")));
}

}  // namespace

QString DescribeChart(ChartKind kind, ChartInputs inputs) {
    QStringList parts;
    for (const BatchRecord* input : inputs) {
        if (input->result.runs == 0) {
            continue;
        }
        switch (kind) {
            case ChartKind::kHistogram:
                parts << DescribeHistogram(input->result);
                break;
            case ChartKind::kConvergence:
                parts << DescribeConvergence(*input);
                break;
            case ChartKind::kPairs:
                parts << DescribePairs(input->result);
                break;
        }
    }
    if (parts.empty()) {
        return QCoreApplication::translate("zavav::Charts", "まだ結果がありません。");
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace zavav
