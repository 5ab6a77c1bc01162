// The chart control on paper: hairline grid, the axes' figures in soft ink,
// each series a line with dots where the points are few enough to tell apart.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/Theme.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtText.h"

namespace qm {

namespace {

const QColor kPlotInkSoft(QRgb(theme::kInkSoft));
const QColor kPlotHairline(QRgb(theme::kHairline));
const QColor kPlotGuide(QRgb(theme::kPaperDeep));

QColor SeriesColor(const Color& c) {
    return c.kind == Color::Kind::Rgb ? QColor(c.r, c.g, c.b) : ThemeButtonText();
}

// 1, 2 or 5 times a power of ten, so that `top` needs about four steps.
double NiceStep(double top) {
    if (top <= 0) return 1;
    const double raw = top / 4;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    return 10 * mag;
}

QString Figure(double v) { return QString::number(v, 'f', v < 10 && v != std::floor(v) ? 1 : 0); }

}  // namespace

QRect PlotRect(const PlotState& plot) {
    // The labels under the last points stand a little past the right edge.
    return QRect(Px(plot.left), Px(plot.top), Px(plot.width), Px(plot.height)).adjusted(0, 0, 40, 0);
}

void PaintPlot(QPainter& painter, const PlotState& plot) {
    painter.save();
    // Nothing outside the place the window repaints when the chart changes.
    painter.setClipRect(PlotRect(plot), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(Px(plot.left), Px(plot.top), Px(plot.width), Px(plot.height));
    const QFont small = LabelFont("MS Sans Serif", 7.5, false);
    painter.setFont(small);

    const bool right = std::any_of(plot.series.begin(), plot.series.end(), [](const PlotSeries& s) { return s.rightAxis; });
    const QRectF area = box.adjusted(34, 24, right ? -34 : -10, -22);
    const int n = plot.Points();

    // Legend along the top.
    double lx = area.left();
    for (const PlotSeries& s : plot.series) {
        painter.setPen(QPen(SeriesColor(s.color), 2));
        painter.drawLine(QPointF(lx, box.top() + 10), QPointF(lx + 14, box.top() + 10));
        painter.setPen(kPlotInkSoft);
        const QString name = ToQString(s.name);
        painter.drawText(QRectF(lx + 18, box.top(), 200, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
        lx += 30 + painter.fontMetrics().horizontalAdvance(name);
    }

    // Grid and the figures of both axes.
    const double leftStep = NiceStep(plot.leftMax), rightStep = NiceStep(plot.rightMax);
    const double leftTop = std::max(leftStep, std::ceil(plot.leftMax / leftStep) * leftStep);
    const double rightTop = std::max(rightStep, std::ceil(plot.rightMax / rightStep) * rightStep);
    const int rows = static_cast<int>(std::lround(leftTop / leftStep));
    for (int i = 0; i <= rows; ++i) {
        const double y = area.bottom() - area.height() * i / rows;
        painter.setPen(QPen(i == 0 ? kPlotHairline : kPlotGuide, 1));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(kPlotInkSoft);
        painter.drawText(QRectF(box.left(), y - 8, 30, 16), Qt::AlignRight | Qt::AlignVCenter, Figure(leftStep * i));
        if (right)
            painter.drawText(QRectF(area.right() + 4, y - 8, 30, 16), Qt::AlignLeft | Qt::AlignVCenter,
                             Figure(rightTop * i / rows));
    }
    painter.setPen(kPlotInkSoft);
    painter.drawText(QRectF(box.left(), area.top() - 22, 60, 14), Qt::AlignLeft | Qt::AlignBottom,
                     ToQString(plot.leftUnit));
    if (right)
        painter.drawText(QRectF(box.right() - 60, area.top() - 22, 60, 14), Qt::AlignRight | Qt::AlignBottom,
                         ToQString(plot.rightUnit));

    if (n == 0) {
        painter.setFont(LabelFont("MS Sans Serif", 10, false));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, ToQString(plot.emptyText));
        painter.restore();
        return;
    }
    // Points spread over the width; a single one stands in the middle.
    const auto xOf = [&](int i) {
        return n == 1 ? area.center().x() : area.left() + 6 + (area.width() - 12) * i / (n - 1);
    };
    for (const auto& [i, text] : plot.xLabels) {
        if (i < 0 || i >= n) continue;
        const double x = xOf(i);
        painter.setPen(kPlotHairline);
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 3));
        painter.setPen(kPlotInkSoft);
        painter.drawText(QRectF(x - 40, area.bottom() + 4, 80, 16), Qt::AlignHCenter | Qt::AlignTop, ToQString(text));
    }
    const bool dots = n <= 60;
    for (const PlotSeries& s : plot.series) {
        const double top = s.rightAxis ? rightTop : leftTop;
        QPainterPath line;
        std::vector<QPointF> points;
        for (int i = 0; i < n && i < static_cast<int>(s.values.size()); ++i) {
            const double v = std::clamp(s.values[static_cast<std::size_t>(i)], 0.0, top);
            const QPointF pt(xOf(i), area.bottom() - area.height() * v / top);
            if (i == 0)
                line.moveTo(pt);
            else
                line.lineTo(pt);
            points.push_back(pt);
        }
        const QColor c = SeriesColor(s.color);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(line);
        if (!dots) continue;
        painter.setBrush(QColor(QRgb(theme::kSheet)));
        painter.setPen(QPen(c, 1.5));
        for (const QPointF& pt : points) painter.drawEllipse(pt, 2.6, 2.6);
    }
    painter.restore();
}

}  // namespace qm
