// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "sharechart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace teacher {

QString SharePercent(double share)
{
    return QStringLiteral("%1 %").arg(qRound(std::clamp(share, 0.0, 1.0) * 100));
}

void PaintShareChart(QPainter &painter, const QRectF &area, const report::TestFigures &test)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.height();
    const qreal gap = line / 4;
    // Thin enough to stay a line at screen size, thick enough not to vanish
    // at a printer's 600 dpi.
    const qreal stroke = std::max<qreal>(1, line / 14);

    const QString top = SharePercent(1);
    const qreal labels = metrics.horizontalAdvance(top) + gap;
    // The share above the fullest bar and the names below the bars need a
    // line each.
    const QRectF plot(area.left() + labels + gap, area.top() + line, area.width() - labels - 2 * gap,
                      area.height() - 2 * line - gap);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const auto heightOf = [&plot](double share) { return std::clamp(share, 0.0, 1.0) * plot.height(); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen solid(Qt::black, stroke);
    QPen dashed(QColor(0x80, 0x80, 0x80), stroke, Qt::DashLine);
    dashed.setCapStyle(Qt::FlatCap);

    for (const int percent : {0, 50, 100}) {
        const qreal y = plot.bottom() - heightOf(percent / 100.0);
        painter.setPen(percent == 0 ? solid : dashed);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(solid);
        painter.drawText(QRectF(area.left(), y - line / 2, labels, line), Qt::AlignRight | Qt::AlignVCenter,
                         SharePercent(percent / 100.0));
    }
    painter.setPen(solid);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    if (!test.items.empty()) {
        const qreal slot = plot.width() / qreal(test.items.size());
        const qreal bar = slot * 0.6;
        // Mid grey: dark enough to stand out from the paper, light enough
        // for the dashed grid to show through the outline's gaps.
        painter.setBrush(QColor(0xa0, 0xa0, 0xa0));
        for (std::size_t i = 0; i < test.items.size(); ++i) {
            const report::ItemFigures &item = test.items[i];
            const qreal middle = plot.left() + slot * (qreal(i) + 0.5);
            const qreal height = heightOf(item.share);
            painter.drawRect(QRectF(middle - bar / 2, plot.bottom() - height, bar, height));

            // On the paper's white, so that the grid line it may sit on
            // does not strike it through.
            const QString share = SharePercent(item.share);
            const qreal shareWidth = metrics.horizontalAdvance(share);
            if (shareWidth <= slot) {
                const QRectF label(middle - shareWidth / 2, plot.bottom() - height - line, shareWidth, line);
                painter.fillRect(label, Qt::white);
                painter.drawText(label, Qt::AlignCenter, share);
            }

            // Where the name does not fit its slot the question's number
            // stands for it, which the analysis table beside the chart names.
            QString name = item.name;
            if (metrics.horizontalAdvance(name) > slot - gap)
                name = QString::number(item.number);
            if (metrics.horizontalAdvance(name) > slot)
                name = metrics.elidedText(name, Qt::ElideRight, slot);
            painter.drawText(QRectF(middle - slot / 2, plot.bottom() + gap, slot, line),
                             Qt::AlignHCenter | Qt::AlignTop, name);
        }
    }
    painter.restore();
}

} // namespace teacher
