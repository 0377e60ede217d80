// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// The advances of the characters of text, one by one, in a font. They are
// kept for every label to share: the windows are all in one font, and
// asking the font engine again for each character of each caption cost more
// than building the labels themselves.
std::vector<qreal> Advances(const QFont &font, const QString &text)
{
    static QString cachedKey;
    static QHash<char16_t, qreal> cached;
    const QString key = font.key();
    if (key != cachedKey) {
        cachedKey = key;
        cached.clear();
    }
    std::optional<QFontMetricsF> metrics;
    std::vector<qreal> advances;
    advances.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        auto found = cached.constFind(c.unicode());
        if (found == cached.constEnd()) {
            if (!metrics)
                metrics.emplace(font);
            found = cached.insert(c.unicode(), metrics->horizontalAdvance(c));
        }
        advances.push_back(*found);
    }
    return advances;
}

} // namespace

TLabel::TLabel(QWidget *parent, const ControlLayout &layout)
    : QLabel(parent), m_wrapWidth(layout.width), m_storedLines(layout.height / kLineHeight),
      m_wordWrap(layout.wordWrap)
{
    PlaceControl(this, layout);
    // Opaque on the window colour: a later label covers an earlier one.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setText(StoredText(layout.caption));
    AdjustBounds();
}

void TLabel::SetCaption(const QString &caption)
{
    // A name the window gave a label that names no control is its old
    // caption's spoken form: the new caption is read as it stands.
    if (!buddy() && !accessibleName().isEmpty())
        setAccessibleName(QString());
    setText(caption);
    AdjustBounds();
    update();
}

void TLabel::AdjustBounds()
{
    const QString caption = text();
    // Character advances in the window font, once for the whole caption.
    const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
    const std::vector<qreal> advances = Advances(font(), measured);

    if (caption.isEmpty() || !m_wordWrap) {
        m_lines = QStringList{caption};
        resize(qRound(std::accumulate(advances.begin(), advances.end(), qreal(0))), kLineHeight);
        return;
    }
    m_lines = WrapLabel(caption, advances, m_wrapWidth, m_storedLines);
    qreal widest = 0;
    qsizetype at = 0;
    for (const QString &line : std::as_const(m_lines)) {
        at = caption.indexOf(line, at);
        widest = std::max(
            widest, std::accumulate(advances.begin() + at, advances.begin() + at + line.size(), qreal(0)));
        at += line.size();
    }
    resize(qRound(widest), kLineHeight * static_cast<int>(m_lines.size()));
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // The baseline sits a descent above the bottom of the 13 px line, where
    // the stored layouts expect the text.
    const int baseline = kLineHeight - QFontMetrics(font()).descent();
    for (int i = 0; i < m_lines.size(); ++i)
        painter.drawText(QPoint(0, i * kLineHeight + baseline), m_lines[i]);
}
