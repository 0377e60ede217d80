// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace x11 {

namespace {

xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    std::free(reply);
    return atom;
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The native window, without making one where Qt has none yet.
xcb_window_t NativeWindow(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_WState_Created))
        return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(window->internalWinId());
}

// Hears the window system destroy windows: one filter for every watch, made
// with the first, owned by the application object.
class DestroyWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DestroyWatch(QObject *application) : QObject(application)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // QAbstractNativeEventFilter takes itself off the dispatcher when it
    // goes, which is with the application object.

    void Add(QWidget *window, std::function<void()> ended)
    {
        m_watches.push_back({window, std::move(ended)});
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        for (const Watch &watch : m_watches) {
            // Qt destroys a window's native window itself only when the
            // widget goes or is told to; then the widget no longer holds it.
            if (watch.window && NativeWindow(watch.window) == destroyed->window) {
                QMetaObject::invokeMethod(this, watch.ended, Qt::QueuedConnection);
                break;
            }
        }
        return false;
    }

private:
    struct Watch {
        QPointer<QWidget> window;
        std::function<void()> ended;
    };
    std::vector<Watch> m_watches;
};

} // namespace

void KeepOffTaskbar(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    static const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // Qt keeps the states it finds on a window when it maps it, so the hint
    // set here on the unmapped window survives showing, minimising and
    // restoring, though not hiding.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), state,
                        XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    xcb_flush(connection);
}

NativeState StateOf(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t native = NativeWindow(window);
    if (!connection || native == XCB_WINDOW_NONE)
        return NativeState::Unknown;
    static const xcb_atom_t wmState = Atom(connection, "WM_STATE");
    const auto attributesCookie = xcb_get_window_attributes(connection, native);
    const auto stateCookie = xcb_get_property(connection, 0, native, wmState, wmState, 0, 2);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
    const Reply<xcb_get_property_reply_t> state(xcb_get_property_reply(connection, stateCookie, nullptr),
                                                &std::free);
    if (!attributes)
        return NativeState::Gone;
    if (attributes->map_state == XCB_MAP_STATE_VIEWABLE)
        return NativeState::Shown;
    // A minimised window is unmapped too; the window manager says so in
    // WM_STATE (IconicState, 3).
    constexpr uint32_t kIconicState = 3;
    if (state && xcb_get_property_value_length(state.get()) >= 4 &&
        *static_cast<const uint32_t *>(xcb_get_property_value(state.get())) == kIconicState)
        return NativeState::Minimised;
    return NativeState::Withdrawn;
}

void OnDestroyedFromOutside(QWidget *window, std::function<void()> ended)
{
    if (!Connection() || !QCoreApplication::instance())
        return;
    static QPointer<DestroyWatch> watch;
    if (!watch)
        watch = new DestroyWatch(QCoreApplication::instance());
    watch->Add(window, std::move(ended));
}

} // namespace x11
