// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "notice.h"

#include <QAccessibleWidget>

namespace {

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

// Drops an accessible side that Qt looked up and kept before the control was
// whole, when its factory could not yet recognise it.
template <class Wanted> void UseOwnAccessible(QObject *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (iface && !dynamic_cast<Wanted *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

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
