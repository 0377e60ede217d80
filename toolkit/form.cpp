// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "form.h"

#include "button.h"
#include "edit.h"
#include "image.h"
#include "label.h"
#include "listbox.h"
#include "memo.h"
#include "notice.h"
#include "radiogroup.h"
#include "speech.h"
#include "x11.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QRadioButton>
#include <QWindow>

#include <algorithm>
#include <utility>

TForm::TForm(const FormLayout &layout) : m_layout(layout)
{
    setObjectName(QString::fromLatin1(layout.name));
    setWindowTitle(QString::fromUtf8(layout.caption));
    resize(layout.clientWidth, layout.clientHeight);
    BuildControls();
    NameControls();
}

void TForm::BindHandlers()
{
    for (const ControlLayout &row : m_layout.controls) {
        if (!row.onClick)
            continue;
        const ClickHandler handler = row.onClick;
        if (!metaObject()->inherits(handler.owner))
            qFatal("window \"%s\" cannot take a handler of %s for %s", qPrintable(objectName()),
                   handler.owner->className(), row.name);
        connect(Control<TButton>(row.name), &QPushButton::clicked, this,
                [this, handler] { handler.call(*this); });
    }
}

void TForm::BuildControls()
{
    QList<QWidget *> windowed;
    QList<std::pair<int, QWidget *>> focusable;
    for (const ControlLayout &row : m_layout.controls) {
        QWidget *control = nullptr;
        switch (row.kind) {
        case ControlKind::Label:
            control = new TLabel(this, row);
            break;
        case ControlKind::Image:
            control = new TImage(this, row);
            break;
        case ControlKind::RadioGroup:
            control = new TRadioGroup(this, row);
            break;
        case ControlKind::Memo:
            control = new TMemo(this, row);
            break;
        case ControlKind::Edit:
            control = new TEdit(this, row);
            break;
        case ControlKind::Button:
            control = new TButton(this, row);
            break;
        case ControlKind::ListBox:
            control = new TListBox(this, row);
            break;
        }
        if (row.kind != ControlKind::Label && row.kind != ControlKind::Image)
            windowed << control;
        if (row.tabOrder >= 0)
            focusable << std::pair{row.tabOrder, control};
    }

    // Labels and pictures are painted on the window itself; every other
    // control lies above all of them, whatever the stored order.
    for (QWidget *control : std::as_const(windowed))
        control->raise();

    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &entry : std::as_const(focusable)) {
        m_tabStops << entry.second;
        if (auto *group = qobject_cast<TRadioGroup *>(entry.second)) {
            for (QRadioButton *button : group->Buttons())
                m_tabOrder << button;
        } else {
            m_tabOrder << entry.second;
        }
    }
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}

const ControlLayout &TForm::Row(const char *name) const
{
    for (const ControlLayout &row : m_layout.controls)
        if (qstrcmp(row.name, name) == 0)
            return row;
    MissingControl(name);
}

void TForm::NameControls()
{
    const auto spoken = [this](const QString &text) { return speech::Spoken(text, m_layout.notation); };
    if (m_layout.accessibleName)
        setAccessibleName(spoken(QString::fromUtf8(m_layout.accessibleName)));
    for (const ControlLayout &row : m_layout.controls) {
        auto *control = findChild<QWidget *>(QString::fromLatin1(row.name), Qt::FindDirectChildrenOnly);
        QString name = QString::fromUtf8(row.accessibleName);
        if (name.isEmpty() && !row.question.empty()) {
            QStringList parts;
            for (const char *part : row.question) {
                const ControlLayout &partRow = Row(part);
                if (partRow.kind == ControlKind::Image)
                    parts << QString::fromUtf8(partRow.accessibleDescription);
                else
                    parts << Control<TLabel>(part)->Caption().simplified();
            }
            name = parts.join(u' ');
        }
        TLabel *label = row.labelledBy ? Control<TLabel>(row.labelledBy) : nullptr;
        if (label) {
            // A label has one buddy: two controls naming it is a fault of the
            // table, and the second one would silently lose its relation.
            if (label->buddy())
                qFatal("window \"%s\": label %s names both %s and %s", qPrintable(objectName()),
                       row.labelledBy, qPrintable(label->buddy()->objectName()), row.name);
            // The buddy gives the labelled-by relation; the name is set as well,
            // as lists and groups with a caption of their own do not take it from
            // a buddy.
            label->setBuddy(control);
            if (name.isEmpty())
                name = label->Caption().simplified();
        }
        auto *group = qobject_cast<TRadioGroup *>(control);
        if (name.isEmpty() && group && !group->title().trimmed().isEmpty())
            name = group->title();
        name = spoken(name);
        if (!name.isEmpty()) {
            control->setAccessibleName(name);
            // A screen reader says a control's label and then its name where
            // the two differ; the label is told the same name, which is
            // heard once.
            if (label)
                label->setAccessibleName(name);
        }
        if (row.accessibleDescription)
            control->setAccessibleDescription(spoken(QString::fromUtf8(row.accessibleDescription)));
        // A listing is read as it stands, and a voice drops a decimal point:
        // the numbers are told in words beside it.
        if (auto *memo = qobject_cast<TMemo *>(control); memo && !row.accessibleDescription) {
            if (const QString numbers = speech::DecimalNumbers(memo->Text()); !numbers.isEmpty())
                memo->setAccessibleDescription(numbers);
        }
        // Every other text is spoken as its words too, in flat review as well.
        if (auto *text = qobject_cast<TLabel *>(control); text && text->accessibleName().isEmpty()) {
            const QString caption = spoken(text->Caption());
            if (caption != text->Caption())
                text->setAccessibleName(caption);
        }
        if (group) {
            for (QRadioButton *item : group->Buttons()) {
                const QString itemName = spoken(item->text());
                if (itemName != item->text())
                    item->setAccessibleName(itemName);
            }
        }
    }
}

void TForm::Announce(const QString &text)
{
    // A notice that appears is read out at once, whatever has the focus. It
    // has no size and paints nothing: the window looks as it did.
    if (!m_notice) {
        m_notice = new TNotice(this);
        m_notice->setObjectName(QStringLiteral("Notice"));
    }
    m_notice->hide();
    m_notice->setAccessibleName(text);
    m_notice->show();
}

void TForm::Show()
{
    // Another client may have unmapped or destroyed the window since it was
    // shown; Qt still thinks it visible and would only raise it. Hidden here
    // (and, when destroyed, given a new native window) it is shown as a
    // window hidden by its close box is. Until the window has been painted
    // once it may simply not be mapped yet.
    if (isVisible() && m_paintedSinceShown) {
        const x11::NativeState state = x11::StateOf(this);
        if (state == x11::NativeState::Withdrawn || state == x11::NativeState::Gone)
            HideKeepingPlace(state == x11::NativeState::Gone);
    }
    // The window manager drops the hint whenever the window is hidden.
    if (!isVisible() && !m_mainWindow)
        x11::KeepOffTaskbar(this);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TForm::FocusFirstControl()
{
    for (QWidget *control : std::as_const(m_tabOrder)) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QWidget *TForm::TabStopTarget(QWidget *stop, bool next) const
{
    if (!stop->isEnabled() || !stop->isVisibleTo(this))
        return nullptr;
    if (auto *group = qobject_cast<TRadioGroup *>(stop)) {
        if (QRadioButton *selected = group->Button(group->ItemIndex()))
            return selected;
        // Nothing selected: the item at the end Tab enters from, unselected.
        QList<QRadioButton *> items = group->Buttons();
        if (!next)
            std::reverse(items.begin(), items.end());
        for (QRadioButton *item : std::as_const(items))
            if (item->isEnabled() && item->isVisibleTo(this))
                return item;
        return nullptr;
    }
    return (stop->focusPolicy() & Qt::TabFocus) ? stop : nullptr;
}

bool TForm::focusNextPrevChild(bool next)
{
    // Qt's own chain would pass over a group without a selection, as its
    // items take the focus only by a click (which keeps the first focus on
    // showing as stored); the window walks its tab stops itself.
    const qsizetype count = m_tabStops.size();
    if (count == 0)
        return QWidget::focusNextPrevChild(next);
    const QWidget *focus = focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < count && current < 0; ++i)
        if (focus && (m_tabStops[i] == focus || m_tabStops[i]->isAncestorOf(focus)))
            current = i;
    for (qsizetype step = 1; step <= count; ++step) {
        qsizetype index = 0;
        if (current < 0)
            index = next ? step - 1 : count - step;
        else
            index = ((current + (next ? step : -step)) % count + count) % count;
        if (QWidget *target = TabStopTarget(m_tabStops[index], next)) {
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool TForm::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_paintedSinceShown = false;
        RenewAccessibleTree();
    } else if (event->type() == QEvent::Paint)
        m_paintedSinceShown = true;
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        if (!focusWidget())
            FocusFirstControl();
    }
    return QWidget::event(event);
}

void TForm::RenewAccessibleTree()
{
    // A screen reader keeps what it once read of an object, the states too,
    // and is told of no change in "visible": the controls of a window it met
    // while hidden (built ahead, or shown before) would stay unseen to its
    // review. Each control becomes a new object when the window is shown,
    // read afresh at its first use; the old ones leave the window.
    if (!QAccessible::isActive())
        return;
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls) {
        QAccessibleEvent gone(control, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(control))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        QAccessibleEvent made(control, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&made);
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    // The main window ends the loop at once; quit() would first close every
    // other window, which a window might refuse.
    if (m_mainWindow) {
        QCoreApplication::exit(0);
        event->accept();
        return;
    }
    // Any other window is only hidden, keeping its answers and its place.
    // An accepted close would also destroy the native window, and the window
    // system would place the new one wherever it puts a new window.
    // The window manager places a window shown again as it places a new one
    // unless the window says where it goes: the place it had, as a position
    // of its own choosing.
    event->ignore();
    HideKeepingPlace(false);
}

void TForm::HideKeepingPlace(bool nativeWindowGone)
{
    const QPoint place = geometry().topLeft();
    hide();
    if (nativeWindowGone) {
        // Qt would go on drawing into a window that no longer exists; the
        // next show makes a new one.
        destroy(true, false);
    }
    if (QWindow *window = windowHandle())
        window->setPosition(place);
    else
        move(place);
}

void TForm::MissingControl(const char *name) const
{
    qFatal("window \"%s\" has no control %s of the expected kind", qPrintable(windowTitle()), name);
}
