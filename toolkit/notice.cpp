// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "notice.h"

#include "accessiblefactory.h"

#include <QAccessibleWidget>

namespace {

// A notice's accessible side: a notification, named by what it says.
class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

} // namespace

QAccessibleInterface *TNotice::AccessibleFactory(const QString &, QObject *object)
{
    if (auto *notice = qobject_cast<TNotice *>(object))
        return new NoticeAccessible(notice);
    return nullptr;
}

TNotice::TNotice(QWidget *parent) : QWidget(parent)
{
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    UseOwnAccessible<NoticeAccessible>(this);
}
