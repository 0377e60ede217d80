// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "radiogroup.h"

#include "accessiblefactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Qt's windows style draws the round mark of an option button as a handful
// of antialiased paths, some 300 000 instructions a mark, and a window shows
// a dozen marks that are all alike. So a mark is drawn once into a picture
// of the window image's own format, on the background it will sit on, and
// copied from there wherever the copy gives the very pixels the style would
// have drawn:
// - the style is Qt's windows style itself: the mark then depends only on
//   the state, size and palette of the button and on the painter's render
//   hints, all of which key the picture;
// - the painter draws into an image of that format through the raster
//   engine, moved by whole pixels and not scaled, so that the paths fall on
//   the same pixels in the picture as in the window;
// - the mark and a margin around it lie inside the window image: the raster
//   engine cuts lines at the image's edge geometrically, which can move the
//   pixels of a line near it;
// - every pixel of the window image the mark would cover holds the group's
//   background colour, which the picture was drawn on: antialiased edges mix
//   with what is under them.

constexpr int kMarkMargin = 2;

struct MarkKey {
    const QStyle *style = nullptr;
    QImage::Format format = QImage::Format_Invalid;
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QSize size;
    QPainter::RenderHints hints;
    QRgba64 background{};
    QPalette palette;

    bool operator==(const MarkKey &other) const
    {
        return style == other.style && format == other.format && state == other.state &&
               direction == other.direction && size == other.size && hints == other.hints &&
               background == other.background &&
               palette.currentColorGroup() == other.palette.currentColorGroup() && palette == other.palette;
    }
};

struct KeptMark {
    MarkKey key;
    // The mark at (kMarkMargin, kMarkMargin), on the background.
    QImage image;
    // The background's pixel as the image holds it.
    quint32 background = 0;
    // Whether the style drew nothing outside the mark's rectangle.
    bool usable = false;
    quint64 lastUse = 0;
};

struct MarkStore {
    std::vector<KeptMark> kept;
    quint64 uses = 0;
    qint64 copied = 0;
};

MarkStore &Marks()
{
    static MarkStore store;
    return store;
}

bool Uniform(const QImage &image, const QRegion &region, quint32 pixel)
{
    for (const QRect &rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (line[x] != pixel)
                    return false;
        }
    }
    return true;
}

// Qt's windows style itself; not a style derived from it, wrapping it or
// drawing by a style sheet, any of which may draw the mark otherwise.
bool IsWindowsStyle(const QStyle *style)
{
    return style && style->proxy() == style &&
           qstrcmp(style->metaObject()->className(), "QWindowsStyle") == 0;
}

// The picture of the mark that option, drawn on background, makes; drawn
// now when none is kept, the longest unused one giving way.
const KeptMark &MarkFor(const MarkKey &key, const QBrush &background, const QStyleOptionButton &option,
                        const QWidget *widget)
{
    MarkStore &store = Marks();
    ++store.uses;
    for (KeptMark &mark : store.kept) {
        if (mark.key == key) {
            mark.lastUse = store.uses;
            return mark;
        }
    }
    KeptMark mark;
    mark.key = key;
    mark.lastUse = store.uses;
    mark.image =
        QImage(key.size.grownBy(QMargins(kMarkMargin, kMarkMargin, kMarkMargin, kMarkMargin)), key.format);
    QPainter painter(&mark.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(mark.image.rect(), background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    mark.background = reinterpret_cast<const quint32 *>(std::as_const(mark.image).constScanLine(0))[0];
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(key.hints, true);
    QStyleOptionButton part = option;
    part.rect = QRect(QPoint(kMarkMargin, kMarkMargin), key.size);
    key.style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &part, &painter, widget);
    painter.end();
    mark.usable = Uniform(mark.image, QRegion(mark.image.rect()) - part.rect, mark.background);

    if (store.kept.size() < static_cast<std::size_t>(kOptionMarksKept)) {
        store.kept.push_back(std::move(mark));
        return store.kept.back();
    }
    auto oldest =
        std::min_element(store.kept.begin(), store.kept.end(),
                         [](const KeptMark &a, const KeptMark &b) { return a.lastUse < b.lastUse; });
    *oldest = std::move(mark);
    return *oldest;
}

// An option button that, like the item of a native radio group, answers a
// click anywhere in its area, not just on its mark and text.
class ItemButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent *event) override
    {
        if (!PaintWithKeptMark())
            QRadioButton::paintEvent(event);
    }

private:
    // Draws the button as Qt's own does (QCommonStyle's CE_RadioButton),
    // the mark copied from a kept picture; false, having drawn nothing,
    // where the copy might differ from what the style draws.
    bool PaintWithKeptMark()
    {
        QStyle *style = this->style();
        const QWidget *group = parentWidget();
        if (!IsWindowsStyle(style) || !group || !group->autoFillBackground())
            return false;
        const QBrush background = group->palette().brush(group->backgroundRole());
        if (background.style() != Qt::SolidPattern || !background.isOpaque())
            return false;

        QPainter painter(this);
        const QPaintEngine *engine = painter.paintEngine();
        if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
            engine->paintDevice()->devType() != QInternal::Image)
            return false;
        const auto &image = *static_cast<const QImage *>(engine->paintDevice());
        if ((image.format() != QImage::Format_RGB32 &&
             image.format() != QImage::Format_ARGB32_Premultiplied) ||
            image.devicePixelRatio() != 1 || painter.device()->devicePixelRatio() != 1)
            return false;
        const QTransform transform = painter.deviceTransform();
        if (transform.type() > QTransform::TxTranslate || painter.hasClipping() || painter.opacity() != 1 ||
            painter.compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        const QPointF shift(transform.dx(), transform.dy());
        if (std::abs(shift.x()) > image.width() || std::abs(shift.y()) > image.height() ||
            shift.x() != std::floor(shift.x()) || shift.y() != std::floor(shift.y()))
            return false;

        QStyleOptionButton option;
        initStyleOption(&option);
        QStyleOptionButton part = option;
        part.rect = style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
        const QRect onImage = part.rect.translated(shift.toPoint());
        if (part.rect.isEmpty() ||
            !image.rect().contains(onImage.adjusted(-kMarkMargin, -kMarkMargin, kMarkMargin, kMarkMargin)))
            return false;

        const MarkKey key{.style = style,
                          .format = image.format(),
                          .state = part.state,
                          .direction = part.direction,
                          .size = part.rect.size(),
                          .hints = painter.renderHints(),
                          .background = background.color().rgba64(),
                          .palette = part.palette};
        const KeptMark &mark = MarkFor(key, background, part, this);
        // Only the pixels the painter may change count: the clip of this
        // paint, in the image's coordinates.
        QRegion under(onImage);
        if (const QRegion clip = engine->systemClip(); !clip.isEmpty())
            under &= clip;
        if (!mark.usable || !Uniform(image, under, mark.background))
            return false;

        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(part.rect.topLeft(), mark.image,
                          QRect(QPoint(kMarkMargin, kMarkMargin), part.rect.size()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        ++Marks().copied;

        part.rect = style->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        style->drawControl(QStyle::CE_RadioButtonLabel, &part, &painter, this);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = style->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
        return true;
    }
};

// What a screen reader learns of an option button. Qt's own interface gives
// the group around the button as its label whenever the group has a caption,
// and a screen reader then reads the group's whole name once more on every
// arrow key; the group is the button's parent, which a screen reader names
// once, on entering it.
class ItemAccessible final : public QAccessibleWidget {
public:
    explicit ItemAccessible(ItemButton *item) : QAccessibleWidget(item, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? Item()->text() : widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.checkable = true;
        result.checked = Item()->isChecked();
        return result;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        const QObject *group = widget()->parentWidget();
        found.removeIf([group](const auto &relation) {
            return relation.second == QAccessible::Label && relation.first &&
                   relation.first->object() == group;
        });
        return found;
    }

    // Pressing comes first, as on Qt's own option buttons.
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            Item()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ItemButton *Item() const { return static_cast<ItemButton *>(widget()); }
};

} // namespace

OptionMarkCounts CountOptionMarks()
{
    return {.kept = static_cast<int>(Marks().kept.size()), .copied = Marks().copied};
}

QAccessibleInterface *TRadioGroup::ItemAccessibleFactory(const QString &, QObject *object)
{
    if (auto *item = dynamic_cast<ItemButton *>(object))
        return new ItemAccessible(item);
    return nullptr;
}

TRadioGroup::TRadioGroup(QWidget *parent, const ControlLayout &layout) : QGroupBox(parent)
{
    setTitle(StoredText(layout.caption));
    // The group hides whatever lies under it, as its frame is a window.
    setAutoFillBackground(true);
    for (const char *item : layout.lines) {
        // The text is set once the button is whole: Qt looks up the
        // accessible side of a button whose text changes, and keeps the one
        // it finds, which in the middle of construction is not the item's.
        auto *button = new ItemButton(this);
        button->setText(QString::fromUtf8(item));
        UseOwnAccessible<ItemAccessible>(button);
        button->setFocusPolicy(Qt::ClickFocus);
        connect(button, &QRadioButton::toggled, this, &TRadioGroup::SelectionChanged);
        m_buttons << button;
    }
    // Where an item stands in its group, which a screen reader cannot learn
    // from Qt's interfaces.
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setAccessibleDescription(QStringLiteral("%1 из %2").arg(i + 1).arg(m_buttons.size()));
    PlaceControl(this, layout);
    ArrangeButtons();
}

int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return i;
    return -1;
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *button : m_buttons)
        items << button->text();
    return items;
}

QRadioButton *TRadioGroup::Button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
    if (m_buttons.isEmpty())
        return;
    // One column; the height below the caption band is shared evenly, the
    // odd pixels split above and below. Items keep 8 px from the left edge
    // and 2 px from the right.
    const int count = static_cast<int>(m_buttons.size());
    const int free = std::max(0, height() - kLineHeight - 5);
    const int itemHeight = free / count;
    const int topMargin = kLineHeight + 1 + (free % count) / 2;
    const int itemWidth = std::max(0, width() - 10);
    for (int i = 0; i < count; ++i)
        m_buttons[i]->setGeometry(8, topMargin + i * itemHeight, itemWidth, itemHeight);
}

void TRadioGroup::SelectionChanged()
{
    // Tab reaches a group only through its selected item.
    for (QRadioButton *button : std::as_const(m_buttons))
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
