// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "controls.h"

#include "wrap.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace {

QString Text(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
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

// An option button that, like the item of a native radio group, answers a
// click anywhere in its area, not just on its mark and text.
class ItemButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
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
    setText(caption);
    AdjustBounds();
    update();
}

void TLabel::AdjustBounds()
{
    const QString caption = text();
    // Character advances in the window font, once for the whole caption.
    const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
    const QFontMetricsF metrics(font());
    std::vector<qreal> advances;
    advances.reserve(static_cast<std::size_t>(measured.size()));
    for (const QChar c : measured)
        advances.push_back(metrics.horizontalAdvance(c));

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

// ----------------------------------------------------------------- TEdit
//
// The geometry below follows QLineEdit's own painting, so that a short text
// comes out pixel for pixel as Qt would draw it and a long one scrolls the
// way Qt scrolls it.

namespace {

// QLineEdit's fixed margins between its contents rectangle and the text.
constexpr int kEditHorizontalMargin = 2;
// Where Qt's cursor rectangle starts, left of the cursor's x.
constexpr int kQtCursorRectLead = 5;

// Characters either side of the cursor that are laid out for a paint: more
// than enough to fill the view, as no character is narrower than a pixel but
// the rare zero-width mark.
qsizetype Reach(int viewWidth)
{
    return std::max(viewWidth, 0) + 16;
}

// The text as Qt's line edit shows it: control characters and line breaks
// show as spaces.
QString Shown(QString text)
{
    for (QChar &c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    return text;
}

} // namespace

struct TEdit::Stretch {
    qsizetype from = 0;
    qsizetype to = 0;
    std::unique_ptr<QTextLayout> layout;
    QTextLine line;

    int X(qsizetype position) const { return qRound(line.cursorToX(static_cast<int>(position - from))); }
};

TEdit::TEdit(QWidget *parent, const ControlLayout &layout) : QLineEdit(parent)
{
    Place(this, layout);
    // Qt's default cap is 32767 characters; the answers have none.
    setMaxLength(std::numeric_limits<int>::max());
    setAcceptDrops(false);
}

TEdit::Stretch TEdit::LayOut(qsizetype from, qsizetype to) const
{
    const QString all = text();
    // Never split a surrogate pair at either end.
    if (from > 0 && all.at(from).isLowSurrogate())
        --from;
    if (to < all.size() && all.at(to).isLowSurrogate())
        ++to;
    Stretch stretch{from, to, std::make_unique<QTextLayout>(Shown(all.mid(from, to - from)), font()), {}};
    QTextOption option;
    option.setTextDirection(all.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    stretch.layout->setTextOption(option);
    stretch.layout->beginLayout();
    stretch.line = stretch.layout->createLine();
    stretch.layout->endLayout();
    return stretch;
}

QRect TEdit::ContentsRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
}

TEdit::Stretch TEdit::Scroll()
{
    const QRect contents = ContentsRect();
    const qint64 width = contents.width() - 2 * kEditHorizontalMargin;
    const qsizetype length = text().size();
    const qsizetype cursor = cursorPosition();
    const qsizetype reach = Reach(static_cast<int>(width));
    // The stretch around the cursor, and around the last view while it is
    // near enough to matter.
    const bool viewNear = std::abs(m_viewChar - cursor) <= 2 * reach && m_viewChar <= length;
    const qsizetype low = viewNear ? std::min(cursor, m_viewChar) : cursor;
    const qsizetype high = viewNear ? std::max(cursor, m_viewChar) : cursor;
    qsizetype from = std::max<qsizetype>(0, low - reach);
    qsizetype to = std::min(length, high + reach);
    if (length <= 4 * reach) {
        from = 0;
        to = length;
    }
    Stretch stretch = LayOut(from, to);
    from = stretch.from;
    to = stretch.to;

    // Qt's rules, in the stretch's coordinates. Where the text goes on past
    // the stretch, its end is taken as out of reach.
    constexpr qint64 kFar = qint64{1} << 40;
    const qint64 cix = stretch.X(cursor);
    const qint64 widthUsed = to == length ? qRound(stretch.line.naturalTextWidth()) + 1 : kFar;
    qint64 scroll = 0;
    if (viewNear)
        scroll = stretch.X(m_viewChar) + m_viewOffset;
    else
        scroll = m_viewChar < cursor ? -kFar : std::min(kFar, widthUsed - 1);

    if (from == 0 && widthUsed <= width)
        scroll = 0; // the whole text fits: left-aligned
    else if (cix - scroll >= width)
        scroll = cix - width + 1; // the cursor is right of the view
    else if (cix - scroll < 0 && scroll < widthUsed)
        scroll = cix; // the cursor is left of the view
    else if (widthUsed - scroll < width)
        scroll = widthUsed - width + 1; // the text ends short of the right edge
    else if (from == 0)
        scroll = std::max<qint64>(0, scroll);

    // Kept as the character at the view's left edge and an offset from it.
    m_viewChar = from + stretch.line.xToCursor(static_cast<qreal>(scroll), QTextLine::CursorOnCharacter);
    m_viewOffset = static_cast<int>(scroll - stretch.X(m_viewChar));
    m_stretchScroll = static_cast<int>(scroll);
    // Qt's view is never scrolled, as its own painting never runs: its
    // cursor rectangle gives the cursor's x in the layout of the whole text.
    const int qtCursorX = cursorRect().x() + kQtCursorRectLead - contents.x() - kEditHorizontalMargin;
    m_stretchOrigin = qtCursorX - cix;
    return stretch;
}

void TEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = ContentsRect();
    painter.setClipRect(contents);

    const Stretch stretch = Scroll();
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = std::max(
        metrics.boundingRect(text().mid(stretch.from, stretch.to - stretch.from)).height(), metrics.height());
    const QPoint lineTopLeft(contents.x() + kEditHorizontalMargin,
                             contents.y() + (contents.height() - lineHeight + 1) / 2);
    // The y offset keeps the baseline where it is when another script's
    // face is taller.
    const QPoint topLeft =
        lineTopLeft - QPoint(m_stretchScroll, qRound(stretch.line.ascent()) - metrics.ascent());

    const QPalette colours = palette();
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const auto clamp = [&](qsizetype position) {
            return static_cast<int>(std::clamp(position, stretch.from, stretch.to) - stretch.from);
        };
        QTextLayout::FormatRange selection;
        selection.start = clamp(selectionStart());
        selection.length = clamp(selectionEnd()) - selection.start;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        if (selection.length > 0)
            selections.append(selection);
    }
    stretch.layout->draw(&painter, topLeft, selections, contents);

    const bool caret =
        hasFocus() && !isReadOnly() && m_caretOn &&
        (!hasSelectedText() || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this));
    if (caret)
        stretch.layout->drawCursor(&painter, topLeft, static_cast<int>(cursorPosition() - stretch.from),
                                   style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

QPointF TEdit::ToQt(QPointF position) const
{
    return {position.x() + m_stretchScroll + m_stretchOrigin, position.y()};
}

template <class Handler> void TEdit::ForwardMouse(QMouseEvent *event, Handler handler)
{
    QMouseEvent moved(event->type(), ToQt(event->position()), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    moved.setTimestamp(event->timestamp());
    handler(&moved);
    event->setAccepted(moved.isAccepted());
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    RestartBlink();
    ForwardMouse(event, [this](QMouseEvent *moved) { QLineEdit::mousePressEvent(moved); });
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    ForwardMouse(event, [this](QMouseEvent *moved) { QLineEdit::mouseMoveEvent(moved); });
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    ForwardMouse(event, [this](QMouseEvent *moved) { QLineEdit::mouseReleaseEvent(moved); });
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    ForwardMouse(event, [this](QMouseEvent *moved) { QLineEdit::mouseDoubleClickEvent(moved); });
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An input method places its window at the cursor as drawn here.
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
        QRect rect = QLineEdit::inputMethodQuery(query).toRect();
        rect.translate(-qRound(m_stretchScroll + m_stretchOrigin), 0);
        return rect;
    }
    return QLineEdit::inputMethodQuery(query);
}

void TEdit::RestartBlink()
{
    m_caretOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    RestartBlink();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_blink.stop();
    update();
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    RestartBlink();
}

void TEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    update();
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

QString TStrings::Strings(int index) const
{
    const QListWidgetItem *item = m_list.item(index);
    return item ? item->text() : QString();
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

void TStrings::Clear()
{
    m_list.clear();
}

void TStrings::Assign(const QStringList &lines)
{
    m_list.clear();
    m_list.addItems(lines);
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
