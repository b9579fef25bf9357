// Before Qt: its parameter `emit` is a macro of Qt.
#include "picture/squares.h"
// clang-format off
#include "explorewindow/explore_views.h"
// clang-format on

#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <cmath>

#include "explore/chart_scheme.h"

namespace zavav {

// The fixed policy holds the widget to its size hint. The set is an index into InstructionSetTable
// from 0 and is not checked here.
SetLegend::SetLegend(int set, QWidget* parent) : QWidget(parent), m_set(set) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SetLegend::sizeHint() const {
    // The extra pixel is for the last border. With boxes of 20, for example, the third one's right
    // edge is drawn at x = 60, which takes a width of 61.
    return {kSettingCount * kLegendBoxSize + 1, kLegendBoxSize + 1};
}

void SetLegend::paintEvent(QPaintEvent*) {
    // The picture's own geometry, pixel for pixel.
    QPainter painter(this);
    // A pen of width 0 draws one pixel whatever the scaling of the painter.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    // Whole numbers keep the lines on the pixel grid when the row is taller than the picture.
    const int top = (height() - kLegendBoxSize - 1) / 2;
    const auto line = [&](int x1, int y1, int x2, int y2) { painter.drawLine(x1, y1, x2, y2); };
    for (int k = 0; k < kSettingCount; ++k) {
        const int left = k * kLegendBoxSize;
        // Each box starts on the right border of the one before, so neighbours share a line.
        painter.drawRect(left, top, kLegendBoxSize, kLegendBoxSize);
        ForSquareSegments(InstructionSetTable[m_set][k], left + kLegendSquareInset,
                          top + kLegendSquareInset, line);
    }
}

RateScale::RateScale(std::vector<Mark> marks, QWidget* parent)
    : QWidget(parent), m_marks(std::move(marks)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The repaint comes later, from the event loop. A rate that is not finite takes the arrow away.
void RateScale::SetRate(double rate) {
    m_rate = rate;
    update();
}

QSize RateScale::sizeHint() const {
    // Room for a line of text above the axis and one below. With a font height of 16 the axis lies
    // at 26 and the mark labels end at 26 + 8 + 16 = 50, within the 52 asked for here. A change to
    // the offsets in paintEvent has to be matched here.
    return {240, fontMetrics().height() * 2 + 20};
}

void RateScale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    // The margin of 12 leaves room for half the arrow's width at either end, and centres the 24
    // wide boxes of "0" and "1" on the ends of the axis.
    const double left = 12;
    const double right = width() - 12;
    const double axis = metrics.height() + 10;
    // In a width of 264, for example, the axis runs from 12 to 252 and a rate of 0.5 falls at 132.
    const auto x = [&](double rate) { return left + (right - left) * rate; };
    const QColor text = palette().color(QPalette::WindowText);

    painter.setPen(QPen(text, 1));
    painter.drawLine(QPointF(left, axis), QPointF(right, axis));
    for (int tenth = 0; tenth <= 10; ++tenth) {
        // The ticks at 0, 0.5 and 1 are longer than the rest.
        const double tick = tenth % 5 == 0 ? 5 : 3;
        painter.drawLine(QPointF(x(tenth / 10.0), axis - tick),
                         QPointF(x(tenth / 10.0), axis + tick));
    }
    painter.drawText(QRectF(0, axis + 4, 24, metrics.height()), Qt::AlignCenter, "0");
    painter.drawText(QRectF(width() - 24, axis + 4, 24, metrics.height()), Qt::AlignCenter, "1");
    // The marks below the axis, the first's label to the left of its line and the
    // next one's to the right, so that 1/2 and 5/9 both show side by side.
    for (size_t i = 0; i < m_marks.size(); ++i) {
        const double mx = x(m_marks[i].rate);
        const double top = axis + 8;
        painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine));
        painter.drawLine(QPointF(mx, axis - 8), QPointF(mx, top + metrics.height()));
        painter.setPen(text);
        const double labelWidth = metrics.horizontalAdvance(m_marks[i].label) + 4;
        // The side goes by the mark's place in the list, so the marks should come in rising order.
        // In a width of 264, 1/2 stands at 132 and 5/9 at about 145, too close for both labels on
        // the same side.
        const double lx = i % 2 == 0 ? mx - labelWidth - 2 : mx + 2;
        painter.drawText(QRectF(lx, top, labelWidth, metrics.height()), Qt::AlignCenter,
                         m_marks[i].label);
    }
    if (std::isfinite(m_rate)) {
        // A rate outside 0 to 1 is held at the end of the axis. The arrow's tip touches the axis
        // and its base is 12 pixels above.
        const double mx = x(std::clamp(m_rate, 0.0, 1.0));
        QPainterPath arrow;
        arrow.moveTo(mx, axis);
        arrow.lineTo(mx - 7, axis - 12);
        arrow.lineTo(mx + 7, axis - 12);
        arrow.closeSubpath();
        painter.fillPath(arrow, QColor(0x1F, 0x77, 0xB4));
    }
}

// The angles are in degrees and are copied, so the caller's array need not live on.
void DirectionsView::SetAngles(const std::array<double, kSettingCount>& angles) {
    m_angles = angles;
    update();
}

void DirectionsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    // The left and the right detector turn to the same angles: a narrow view (the
    // setting weights beside it) draws the one circle.
    const int sides = width() >= 2 * height() ? 2 : 1;
    // The smaller of the two limits keeps the circle inside the widget both ways. At 96 by 90
    // there is one circle of radius min(39, 38) = 38; at 200 by 90 there are two of min(39, 40) =
    // 39.
    const double radius = std::min(height() / 2.0 - 6, width() / (2.0 * sides) - 10);
    QColor colors[kSettingCount];
    for (int k = 0; k < kSettingCount; ++k) {
        colors[k] = QColor(kSettingRgb[k].red, kSettingRgb[k].green, kSettingRgb[k].blue);
    }
    for (int side = 0; side < sides; ++side) {
        // Each circle is centred in its share of the width: two circles in a width of 200 stand at
        // 50 and 150.
        const QPointF centre(width() * (side + 0.5) / sides, height() / 2.0);
        painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
        for (int k = 0; k < kSettingCount; ++k) {
            // 0° points up, angles run clockwise, as a spin's direction is drawn.
            const double a = m_angles[k] * 3.14159265358979323846 / 180;
            // The widget's y grows downwards, hence the minus before the cosine: 0° gives (0, -1),
            // straight up, and 90° gives (1, 0), to the right.
            const QPointF tip = centre + QPointF(std::sin(a), -std::cos(a)) * radius;
            painter.setPen(QPen(colors[k], 2));
            painter.drawLine(centre, tip);
            // The number sits on its own arrow, six tenths of the way out, where the arrows have
            // spread apart.
            const QPointF label = centre + QPointF(std::sin(a), -std::cos(a)) * (radius * 0.6);
            painter.setPen(text);
            painter.drawText(QRectF(label.x() - 8, label.y() - 8, 16, 16), Qt::AlignCenter,
                             QString::number(k + 1));
        }
    }
}

// Only a reference to the slider is kept, so the slider has to outlive any use of this widget. Its
// range and geometry are read afresh at each painting.
SliderMarks::SliderMarks(const QSlider& slider, QString low, QString high, QWidget* parent)
    : QWidget(parent), m_slider(slider), m_low(std::move(low)), m_high(std::move(high)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SliderMarks::SetMark(double value, const QString& label) {
    m_value = value;
    m_label = label;
    update();
}

double SliderMarks::Place(double value) const {
    // The handle's centre runs along the groove less the handle's own length, as
    // the style places it.
    QStyleOptionSlider option;
    // The slider's own function for filling this option is protected, so the option is built by
    // hand. initFrom brings the general state, such as the rectangle and the font; the slider's
    // fields must follow one by one, as the style may use them to place the handle.
    option.initFrom(&m_slider);
    option.orientation = m_slider.orientation();
    option.minimum = m_slider.minimum();
    option.maximum = m_slider.maximum();
    option.sliderPosition = m_slider.value();
    option.sliderValue = m_slider.value();
    option.tickPosition = m_slider.tickPosition();
    option.tickInterval = m_slider.tickInterval();
    option.singleStep = m_slider.singleStep();
    option.pageStep = m_slider.pageStep();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    // The slider's style is asked, not this widget's, since the two can differ.
    const QStyle* style = m_slider.style();
    const QRect groove =
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &m_slider);
    const QRect handle =
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &m_slider);
    // At least 1, so that a slider whose ends are equal does not divide by zero.
    const double span = std::max(1, m_slider.maximum() - m_slider.minimum());
    const double share = std::clamp((value - m_slider.minimum()) / span, 0.0, 1.0);
    // With a groove of 200 from 0 and a handle of 20, for example, the centre runs from 10 to 190,
    // and a value halfway along falls at 100.
    const double onSlider =
        groove.left() + handle.width() / 2.0 + share * (groove.width() - handle.width());
    // The two widgets need not be parent and child, so the point goes by way of the screen's
    // coordinates.
    return mapFromGlobal(m_slider.mapToGlobal(QPointF(onSlider, 0))).x();
}

QSize SliderMarks::sizeHint() const {
    // The lower label starts 4 pixels under the first line of text, so two lines and 6 pixels hold
    // both.
    return {160, fontMetrics().height() * 2 + 6};
}

QSize SliderMarks::minimumSizeHint() const {
    // Wide enough for the mark's label to be shown whole.
    return {fontMetrics().horizontalAdvance(m_label) + 8, sizeHint().height()};
}

void SliderMarks::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    // A label centred at x, kept within the widget.
    const auto label = [&](double x, int top, const QString& text) {
        const double width = metrics.horizontalAdvance(text) + 2;
        // A label 60 wide centred at 190 in a widget of 200 would start at 160 and is moved back
        // to 140. The inner max keeps the upper bound from falling below 0 when the text is wider
        // than the widget, as clamp needs its bounds in order.
        const double left = std::clamp(x - width / 2, 0.0, std::max(0.0, this->width() - width));
        painter.drawText(QRectF(left, top, width, line), Qt::AlignCenter, text);
    };
    painter.setPen(palette().color(QPalette::WindowText));
    // The ends' values go under the handle's centre at each end, by the same reckoning as the
    // mark, so all three line up with the slider.
    label(Place(m_slider.minimum()), 0, m_low);
    label(Place(m_slider.maximum()), 0, m_high);
    if (std::isfinite(m_value)) {
        const double x = Place(m_value);
        const QColor mark(0xB0, 0x50, 0x00);  // as the chart of the cheat draws it
        QPainterPath arrow;
        // The tip is at the top edge and points up to the slider. The line below it starts inside
        // the arrow and ends one pixel above the label.
        arrow.moveTo(x, 0);
        arrow.lineTo(x - 5, 8);
        arrow.lineTo(x + 5, 8);
        arrow.closeSubpath();
        painter.fillPath(arrow, mark);
        painter.setPen(QPen(mark, 2));
        painter.drawLine(QPointF(x, 6), QPointF(x, line + 3));
        painter.setPen(mark);
        label(x, line + 4, m_label);
    }
}

// The new bars replace the old ones as a whole, in the order they are to be drawn.
void RateBars::SetBars(std::vector<Bar> bars) {
    m_bars = std::move(bars);
    update();
}

void RateBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetrics metrics = fontMetrics();
    int labelWidth = 0;
    for (const Bar& bar : m_bars) {
        // The widest label sets the column, so that all the bars start at the same x.
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bar.label));
    }
    const double left = labelWidth + 16;
    const double valueWidth = metrics.horizontalAdvance("0.000000") + 12;
    // What is left after the labels and the values is the length of a rate of 1. The floor of 20
    // keeps bars visible in a narrow widget, though the values may then run past its edge.
    const double full = std::max(20.0, width() - left - valueWidth - 8);
    // The rows share the height but are never more than 40 apart: four bars in a height of 116 get
    // 25 each. Counting at least one bar avoids a division by zero while the list is empty.
    const double pitch = std::min(40.0, (height() - 16.0) / std::max<size_t>(m_bars.size(), 1));
    const QColor text = palette().color(QPalette::Text);
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars[i];
        const double top = 8 + pitch * i;
        painter.setPen(text);
        painter.drawText(QRectF(8, top, labelWidth, pitch), Qt::AlignRight | Qt::AlignVCenter,
                         bar.label);
        const bool known = std::isfinite(bar.rate);
        // Only the length is clamped; the number beside the bar is the rate as given. A rate that
        // is not finite gets no bar and a "-".
        const double length = known ? full * std::clamp(bar.rate, 0.0, 1.0) : 0;
        painter.fillRect(QRectF(left, top + pitch * 0.2, length, pitch * 0.6), bar.color);
        // The value follows the end of its bar. Even at a rate of 1 it ends 2 pixels inside the
        // widget, unless the floor on the length applies.
        painter.drawText(QRectF(left + length + 6, top, valueWidth, pitch),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         known ? QString::number(bar.rate, 'f', 6) : QStringLiteral("-"));
    }
}

}  // namespace zavav
