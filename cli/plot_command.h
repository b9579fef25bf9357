#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "explore/predict.h"
#include "lab/batch.h"
#include "language/ui_language.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zavav {

// What `--plot`, `--out` and `--size` ask for, as given on the command line.
struct PlotOptions {
    std::string chart;  // histogram, convergence or pairs (not for the scan's one chart)
    std::string out;    // FILE.png or FILE.svg
    std::string size = "800x600";
    UiLanguage language = UiLanguage::kJapanese;  // of the chart's titles, set with the options
};

// Adds --plot, --out and --size to `stats`, described in `language`.
void AddStatsPlotOptions(CLI::App& stats, PlotOptions& options, UiLanguage language);
// Whether `stats` was asked to plot; then CheckStatsPlot must pass before the batch.
bool StatsPlotRequested(const PlotOptions& options);
// Empty, or the one-line reason the request cannot be drawn for a batch of `runs`.
std::string CheckStatsPlot(const PlotOptions& options, uint64_t runs);
// Only for a convergence chart are the runs' unlike counts kept.
bool PlotNeedsRunCounts(const PlotOptions& options);
// Draws the batch (with its runs' unlike counts, when kept) and writes the file
// atomically. Empty, or the one-line reason it failed (then no file is left).
std::string WriteStatsPlot(const PlotOptions& options, const BatchResult& result,
                           std::vector<uint16_t> unlikeCounts);

// `explore scan --plot`: empty, or the one-line reason --out or --size are refused.
std::string CheckScanPlot(const PlotOptions& options);
// Draws the scan and writes the file atomically. Empty, or the one-line reason it
// failed (then no file is left).
std::string WriteScanPlot(const PlotOptions& options, std::span<const ScanPoint> points);

// `zavav-cli plot histogram|pairs --out FILE [--size WxH] A.json [B.json ...]`:
// the charts of saved `stats --json` results, overlaid.
class PlotCommand {
  public:
    PlotCommand(CLI::App& app, UiLanguage language);
    bool Parsed() const;
    int Run(std::ostream& out, std::ostream& err);

  private:
    CLI::App* m_plot = nullptr;
    PlotOptions m_options;
    std::vector<std::string> m_files;
};

}  // namespace zavav
