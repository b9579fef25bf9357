#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cmath>
#include <vector>

#include "sim/instruction_sets.h"

class QSlider;

namespace zavav {

// An instruction set's answers as the table picture's legend draws them: three boxes,
// one per setting, each with a filled square for ↑ and a hollow one for ↓.
class SetLegend : public QWidget {
  public:
    explicit SetLegend(int set, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int m_set;
};

// A rate on one horizontal scale from 0 to 1, with the reference rates marked.
class RateScale : public QWidget {
  public:
    struct Mark {
        double rate;
        QString label;
    };
    explicit RateScale(std::vector<Mark> marks, QWidget* parent = nullptr);
    void SetRate(double rate);  // NaN: no rate
    double Rate() const { return m_rate; }
    const std::vector<Mark>& Marks() const { return m_marks; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::vector<Mark> m_marks;
    double m_rate = 0;
};

// The three settings' directions on each side, as arrows from the two detectors.
class DirectionsView : public QWidget {
  public:
    using QWidget::QWidget;
    void SetAngles(const std::array<double, kSettingCount>& angles);
    // One circle at the least, both sides' circles when the row has room for them.
    QSize sizeHint() const override { return {96, 90}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::array<double, kSettingCount> m_angles = {0, 120, 240};
};

// Under a horizontal slider: its ends' values, and one marked value, drawn at that
// value's place on the slider (the handle's centre there) with its label below it.
class SliderMarks : public QWidget {
  public:
    SliderMarks(const QSlider& slider, QString low, QString high, QWidget* parent = nullptr);
    // `value` on the slider's scale (it may fall between its steps); NaN: no mark.
    void SetMark(double value, const QString& label);
    const QString& MarkLabel() const { return m_label; }
    // Where `value` falls in this widget's coordinates.
    double Place(double value) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const QSlider& m_slider;
    QString m_low;
    QString m_high;
    double m_value = std::nan("");
    QString m_label;
};

// Horizontal bars of unlike rates, each with its label and its value.
class RateBars : public QWidget {
  public:
    struct Bar {
        QString label;
        double rate;
        QColor color;
    };
    using QWidget::QWidget;
    void SetBars(std::vector<Bar> bars);
    const std::vector<Bar>& Bars() const { return m_bars; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::vector<Bar> m_bars;
};

}  // namespace zavav
