// The explorer window's exports: the chart of the tab shown as an image, the result
// as `zavav-cli explore` writes it.
#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QTabWidget>

#include "charts/charts.h"
#include "explorewindow/explore_window.h"
#include "explorewindow/explore_window_parts.h"
#include "files/file_name.h"
#include "files/safe_file.h"
#include "language/mnemonic.h"

namespace zavav {

using namespace explore_window;

void ExploreWindow::SaveChart() {
    const QString path = AskChartPath();
    if (path.isEmpty()) {
        return;
    }
    const ImageFormat format = *ImageFormatFromExtension(FileExtension(path.toStdString()));
    QWidget* page = m_tabs->currentWidget();
    const QSize size = page->size().expandedTo(QSize(200, 150));
    QByteArray bytes;
    if (page == m_scanPage) {
        bytes = RenderScanChart(m_scanPoints, m_font, size, format);
    } else if (format == ImageFormat::kPng) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        page->grab().save(&buffer, "PNG");
    } else {
        // The other tabs as they are drawn on the screen.
        QBuffer buffer(&bytes);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QString::fromStdString(
            WithoutMnemonic(m_tabs->tabText(m_tabs->currentIndex()).toStdString())));
        QPainter painter(&svg);
        page->render(&painter);
    }
    const QString failure = WriteFile(path, bytes);
    if (!failure.isEmpty()) {
        ShowError(failure);
    }
}

void ExploreWindow::SaveResult() {
    if (m_view.refusal) {
        return;
    }
    const QString path =
        AskSavePath(tr("結果を保存"), QStringLiteral("JSON (*.json);;CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    const std::string extension = FileExtension(path.toStdString());
    if (extension != "json" && extension != "csv") {
        ShowError(tr("結果は .json か .csv のファイルに保存します。"));
        return;
    }
    const bool json = extension == "json";
    // What the tab shows: the scan on its tab, else the simulation once one has run, else
    // the prediction; each as `zavav-cli explore` writes it.
    std::string text;
    if (m_tabs->currentWidget() == m_scanPage) {
        ScanReport report;
        report.setup = {m_experiment, ExploreModel::kQuantum,
                        Predict(m_experiment, ExploreModel::kQuantum)};
        report.to = 180;
        report.step = kScanStep;
        report.points = m_scanPoints;
        text = json ? ScanJson(report) : ScanCsv(report);
    } else if (m_simulated) {
        text = json ? SimulationJson(m_runningReport) : SimulationCsv(*m_simulated);
    } else {
        const ExploreSetup setup{m_experiment, m_model, m_view.prediction};
        text = json ? PredictionJson(setup) : PredictionCsv(m_view.prediction);
    }
    const QString failure = WriteFile(path, QByteArray::fromStdString(text));
    if (!failure.isEmpty()) {
        ShowError(failure);
    }
}

}  // namespace zavav
