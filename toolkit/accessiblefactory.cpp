// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "accessiblefactory.h"

#include "editaccessible.h"
#include "notice.h"
#include "radiogroup.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Pictures are graphics with the name and description their layout gives;
// windows are frames titled by their caption, as a screen reader expects a
// top-level window to be (a plain widget would be an unnamed filler).
QAccessibleInterface *PictureOrWindowAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("TForm") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// Qt's accessibility bridge comes up when the accessibility bus answers, a
// reply that may arrive after the first window was shown and activated on a
// busy machine; the bridge drops what happened before, so a screen reader
// would never hear the window that is on screen. When accessibility turns on,
// the active window and the focused control are told again, as they were on
// showing.
class RetellOnActivation final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        // The bridge sets itself up after telling its observers.
        QTimer::singleShot(0, qApp, [] {
            QWidget *window = QApplication::activeWindow();
            if (!window || !QAccessible::isActive())
                return;
            QAccessible::State activated;
            activated.active = true;
            QAccessibleStateChangeEvent windowEvent(window, activated);
            QAccessible::updateAccessibility(&windowEvent);
            if (QWidget *focused = QApplication::focusWidget()) {
                QAccessibleEvent focusEvent(focused, QAccessible::Focus);
                QAccessible::updateAccessibility(&focusEvent);
            }
        });
    }
};

} // namespace

void InstallAccessibility()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(PictureOrWindowAccessible);
        QAccessible::installFactory(TRadioGroup::ItemAccessibleFactory);
        QAccessible::installFactory(EditAccessible::Factory);
        QAccessible::installFactory(TNotice::AccessibleFactory);
        static RetellOnActivation retell;
        QAccessible::installActivationObserver(&retell);
        return true;
    }();
}
