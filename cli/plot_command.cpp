#include "cli/plot_command.h"

#include <CLI/CLI.hpp>
#include <QApplication>
#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

#include "charts/charts.h"
#include "charts/save_bytes.h"
#include "cli/cli_main.h"
#include "cli/help_texts.h"
#include "cli/stats_json.h"
#include "platform/dialog_font.h"
#include "platform/translation.h"

namespace zavav {

namespace {

constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;
constexpr int kMaxSide = 4000;
constexpr uint64_t kConvergenceRuns = 1'000'000;

// Charts need a GUI application; the tool starts one, on the offscreen platform,
// only when it draws, so that its other commands start no toolkit at all. The
// charts speak the tool's language.
void StartOffscreenApplication(UiLanguage language) {
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform's notes (no display, no runtime folder) are not the user's business.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                fprintf(stderr, "zavav-cli: %s\n", qPrintable(text));
            }
        });
        static int argc = 1;
        static char name[] = "zavav-cli";
        static char* argv[] = {name, nullptr};
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
    }
    SelectUiLanguage(language);
}

bool ParseSide(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Empty, or why the chart name, the file's extension or the size is refused.
std::string CheckFile(const PlotOptions& options, QSize& size) {
    if (!ChartKindFromName(options.chart)) {
        return "--plot: '" + options.chart + "' is not histogram, convergence or pairs";
    }
    if (!ImageFormatFromPath(options.out)) {
        return "--out: '" + options.out + "' does not end in .png or .svg";
    }
    const size_t x = options.size.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !ParseSide(std::string_view(options.size).substr(0, x), width) ||
        !ParseSide(std::string_view(options.size).substr(x + 1), height) || width < kMinWidth ||
        width > kMaxSide || height < kMinHeight || height > kMaxSide) {
        return "--size: '" + options.size + "' is not WxH from 200x150 to 4000x4000";
    }
    size = QSize(width, height);
    return {};
}

std::string Write(const PlotOptions& options, ChartInputs inputs) {
    QSize size;
    const std::string refused = CheckFile(options, size);
    if (!refused.empty()) {
        return refused;
    }
    StartOffscreenApplication(options.language);
    const QFont font = DialogFont("ＭＳ Ｐゴシック", 9);
    const QByteArray bytes = RenderChart(*ChartKindFromName(options.chart), inputs, font, size,
                                         *ImageFormatFromPath(options.out));
    const QString failure = SaveBytes(QString::fromStdString(options.out), bytes);
    if (!failure.isEmpty()) {
        return "cannot write " + options.out + ": " + failure.toStdString();
    }
    return {};
}

}  // namespace

void AddStatsPlotOptions(CLI::App& stats, PlotOptions& options, UiLanguage language) {
    options.language = language;
    CLI::Option* plot =
        stats.add_option("--plot", options.chart, kStatsPlotHelp.In(language))->type_name("CHART");
    CLI::Option* out =
        stats.add_option("--out", options.out, kChartOutHelp.In(language))->type_name("FILE");
    stats.add_option("--size", options.size, kChartSizeHelp.In(language))->type_name("WxH");
    plot->needs(out);
    out->needs(plot);
}

bool StatsPlotRequested(const PlotOptions& options) {
    return !options.chart.empty() || !options.out.empty();
}

bool PlotNeedsRunCounts(const PlotOptions& options) {
    return options.chart == "convergence";
}

std::string CheckStatsPlot(const PlotOptions& options, uint64_t runs) {
    QSize size;
    std::string refused = CheckFile(options, size);
    if (refused.empty() && PlotNeedsRunCounts(options) && runs > kConvergenceRuns) {
        refused = "--plot convergence: draws at most 1000000 runs";
    }
    return refused;
}

std::string WriteStatsPlot(const PlotOptions& options, const BatchResult& result,
                           std::vector<uint16_t> unlikeCounts) {
    const ChartInput input{result, std::move(unlikeCounts)};
    const ChartInput* inputs[] = {&input};
    return Write(options, inputs);
}

PlotCommand::PlotCommand(CLI::App& app, UiLanguage language) {
    m_options.language = language;
    m_plot = app.add_subcommand("plot", kPlotHelp.In(language));
    m_plot->add_option("chart", m_options.chart, kPlotChartHelp.In(language))
        ->type_name("")
        ->required();
    m_plot->add_option("--out", m_options.out, kChartOutHelp.In(language))
        ->type_name("FILE")
        ->required();
    m_plot->add_option("--size", m_options.size, kChartSizeHelp.In(language))->type_name("WxH");
    m_plot->add_option("results", m_files, kPlotResultsHelp.In(language))
        ->type_name("FILE")
        ->required();
}

bool PlotCommand::Parsed() const {
    return m_plot->parsed();
}

int PlotCommand::Run(std::ostream& out, std::ostream& err) {
    if (m_options.chart == "convergence") {
        err << "zavav-cli: plot: a saved result has no runs to show convergence; use stats "
               "--plot convergence\n";
        return kExitBadInput;
    }
    QSize size;
    std::string refused = CheckFile(m_options, size);
    std::vector<ChartInput> inputs(m_files.size());
    for (size_t i = 0; refused.empty() && i < m_files.size(); ++i) {
        std::ifstream file(m_files[i], std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file) {
            refused = m_files[i] + ": cannot be read";
            break;
        }
        const std::string why = ReadBatchJson(text.str(), inputs[i].result);
        if (!why.empty()) {
            refused = m_files[i] + ": " + why;
        }
    }
    if (refused.empty()) {
        std::vector<const ChartInput*> pointers;
        for (const ChartInput& input : inputs) {
            pointers.push_back(&input);
        }
        refused = Write(m_options, pointers);
    }
    if (!refused.empty()) {
        err << "zavav-cli: " << refused << '\n';
        return kExitBadInput;
    }
    out << m_options.chart << ": " << m_options.out << '\n';
    return 0;
}

}  // namespace zavav
