// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "controls.h"

#include "wrap.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

QString Text(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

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

// Names a control and puts it at its stored bounds.
void Place(QWidget *control, const ControlLayout &layout)
{
    control->setObjectName(QString::fromLatin1(layout.name));
    control->setGeometry(layout.left, layout.top, layout.width, layout.height);
}

// Every list line is exactly one line height, whatever the face's metrics.
class LineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
    }
};

// ---------------------------------------------------------- option marks
//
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

// Drops an accessible side that Qt looked up and kept before the control was
// whole, when its factory could not yet recognise it.
template <class Wanted> void UseOwnAccessible(QObject *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (iface && !dynamic_cast<Wanted *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

QAccessibleInterface *ItemAccessibleFactory(const QString &, QObject *object)
{
    if (auto *item = dynamic_cast<ItemButton *>(object))
        return new ItemAccessible(item);
    return nullptr;
}

// A notice's accessible side: a notification, named by what it says.
class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

QAccessibleInterface *NoticeAccessibleFactory(const QString &, QObject *object)
{
    if (auto *notice = qobject_cast<TNotice *>(object))
        return new NoticeAccessible(notice);
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget *parent, const ControlLayout &layout)
    : QLabel(parent), m_wrapWidth(layout.width), m_storedLines(layout.height / kLineHeight),
      m_wordWrap(layout.wordWrap)
{
    Place(this, layout);
    // Opaque on the window colour: a later label covers an earlier one.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setText(Text(layout.caption));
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

// ----------------------------------------------------------- TRadioGroup

OptionMarkCounts CountOptionMarks()
{
    return {.kept = static_cast<int>(Marks().kept.size()), .copied = Marks().copied};
}

TRadioGroup::TRadioGroup(QWidget *parent, const ControlLayout &layout) : QGroupBox(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ItemAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setTitle(Text(layout.caption));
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
    Place(this, layout);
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
    const int index = ItemIndex();
    if (index >= 0 && sender() == m_buttons[index])
        emit ItemIndexChanged(index);
}

// ----------------------------------------------------------------- TMemo

TMemo::TMemo(QWidget *parent, const ControlLayout &layout) : QTextEdit(parent)
{
    Place(this, layout);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    QStringList lines;
    for (const char *line : layout.lines)
        lines << QString::fromUtf8(line);
    setPlainText(lines.join(u'\n'));
    // Lines typed later inherit the block format of the line they split.
    QTextBlockFormat format;
    format.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    setTextCursor(QTextCursor(document()));
}

bool TMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (!canInsertFromMimeData(source))
        return;
    const QString text = source->text();
    if (!text.isEmpty())
        textCursor().insertText(text);
}

// --------------------------------------------------------------- TButton

TButton::TButton(QWidget *parent, const ControlLayout &layout) : QPushButton(Text(layout.caption), parent)
{
    Place(this, layout);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::OnClick);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Qt presses a plain button with Space only; Enter presses it as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::Announce(const QString &text)
{
    // Qt reports a description change only when the text differs; a second
    // press with the same result is still news to the pupil.
    if (accessibleDescription() != text) {
        setAccessibleDescription(text);
        return;
    }
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// -------------------------------------------------------------- TListBox

int TStrings::Count() const
{
    return m_list.count();
}

QStringList TStrings::ToList() const
{
    QStringList lines;
    for (int i = 0; i < m_list.count(); ++i)
        lines << m_list.item(i)->text();
    return lines;
}

void TStrings::Add(const QString &line)
{
    m_list.addItem(line);
}

void TStrings::Assign(const QStringList &lines, const QStringList &spoken)
{
    m_list.clear();
    m_list.addItems(lines);
    for (int i = 0; i < spoken.size() && i < m_list.count(); ++i)
        m_list.item(i)->setData(Qt::AccessibleTextRole, spoken[i]);
}

TListBox::TListBox(QWidget *parent, const ControlLayout &layout) : QListWidget(parent)
{
    Place(this, layout);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    setItemDelegate(new LineDelegate(this));
}

void TListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Entering the list makes a line current (the first, when none was)
    // before the list itself is reported focused, so a screen reader names
    // the list and its size and not the line it stands on. The line is
    // reported focused once the list has been.
    QTimer::singleShot(0, this, [this] {
        const int row = currentRow();
        if (!hasFocus() || row < 0 || !QAccessible::isActive())
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    });
}

// --------------------------------------------------------------- TNotice

TNotice::TNotice(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(NoticeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    UseOwnAccessible<NoticeAccessible>(this);
}

// ---------------------------------------------------------------- TImage

TImage::TImage(QWidget *parent, const ControlLayout &layout) : QWidget(parent)
{
    Place(this, layout);
    setAutoFillBackground(true);
    if (layout.picture)
        m_picture.LoadFromFile(QString::fromUtf8(layout.picture));
}

void TImage::paintEvent(QPaintEvent *)
{
    if (TGraphic *graphic = m_picture.Graphic()) {
        QPainter painter(this);
        graphic->Draw(painter, QPoint(0, 0));
    }
}
