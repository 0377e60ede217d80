// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "sample_layout.h"
#include "x11.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char *name)
{
    const auto cookie = xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(Connection(), cookie, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    std::free(reply);
    return atom;
}

bool SkipsTaskbar(QWidget *window)
{
    const auto cookie = xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window->winId()),
                                         Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(Connection(), cookie, nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            found = found || atoms[i] == Atom("_NET_WM_STATE_SKIP_TASKBAR");
    }
    std::free(reply);
    return found;
}

// Whether the window manager still keeps the window (ICCCM's WM_STATE,
// which it removes once the window is withdrawn).
bool IsManaged(QWidget *window)
{
    const xcb_atom_t wmState = Atom("WM_STATE");
    const auto cookie =
        xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window->winId()), wmState, wmState, 0, 2);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(Connection(), cookie, nullptr);
    bool managed = false;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        managed = *static_cast<const uint32_t *>(xcb_get_property_value(reply)) != 0; // 0: withdrawn
    std::free(reply);
    return managed;
}

// Sets the window's WM_STATE as a window manager does: what Qt reads to
// tell a minimised window from a shown one.
void SetWmState(QWidget *window, uint32_t state)
{
    const xcb_atom_t wmState = Atom("WM_STATE");
    const uint32_t value[2] = {state, XCB_WINDOW_NONE};
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        wmState, wmState, 32, 2, value);
    xcb_flush(Connection());
}

// What the X server and the window manager say of the window now: shown
// (mapped), minimised (WM_STATE IconicState), or neither.
bool IsIconic(QWidget *window)
{
    return x11::StateOf(window) == x11::NativeState::Minimised;
}

bool IsViewable(QWidget *window)
{
    return x11::StateOf(window) == x11::NativeState::Shown;
}

// Waits until the window manager has handled every request sent before
// this one: it answers a request for the frame a new window would get by
// setting _NET_FRAME_EXTENTS on it, in its turn.
bool WindowManagerCaughtUp()
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    // Asked straight of the X server, without handling the program's own
    // events meanwhile: a caller may want them left for later.
    const QDeadlineTimer deadline(10000);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        answered = reply && xcb_get_property_value_length(reply) == 16;
        std::free(reply);
        if (!answered)
            QThread::msleep(5);
    }
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return answered;
}

// The window manager held back, and let go when this goes.
class HeldWindowManager final {
public:
    HeldWindowManager() : m_pid(qEnvironmentVariableIntValue("WINDOW_MANAGER_PID"))
    {
        if (m_pid > 0 && ::kill(m_pid, SIGSTOP) != 0)
            m_pid = 0;
    }
    ~HeldWindowManager() { Release(); }
    HeldWindowManager(const HeldWindowManager &) = delete;
    HeldWindowManager &operator=(const HeldWindowManager &) = delete;

    bool Held() const { return m_pid > 0; }
    void Release()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid;
};

} // namespace

class TestX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlyMainWindowOnTaskbar();
    void clientAreaHasStoredSize();
    void minimisingMainTakesOthersAlong();
    void minimisingOtherLeavesMain();
    void restoringBeforeTheOthersWentDown();
    void closedWindowComesBackWhereItWas();
    void memoPaste_data();
    void memoPaste();

private:
    TSampleForm *m_main = nullptr;
    TOtherForm *m_other = nullptr;
};

void TestX11::initTestCase()
{
    if (!Connection())
        QSKIP("needs the xcb platform");
    Application->CreateForm(m_main);
    Application->CreateForm(m_other);
    QCOMPARE(Application->MainForm(), m_main);
}

void TestX11::init()
{
    // Exposed is Qt's word, managed the window manager's: a request to the
    // window manager (a move, a close) before it has taken the window on is
    // dropped, and the window is then placed where the manager likes.
    for (TForm *form : {static_cast<TForm *>(m_main), static_cast<TForm *>(m_other)}) {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_VERIFY(IsManaged(form));
    }
}

void TestX11::cleanup()
{
    // Hidden until the window manager has let go of both, so that the next
    // test's windows are not taken for exposed and managed on the strength
    // of these.
    for (TForm *form : {static_cast<TForm *>(m_main), static_cast<TForm *>(m_other)}) {
        form->hide();
        QTRY_VERIFY(!IsManaged(form));
        QTRY_VERIFY(!form->windowHandle() || !form->windowHandle()->isExposed());
    }
}

void TestX11::onlyMainWindowOnTaskbar()
{
    QVERIFY(!SkipsTaskbar(m_main));
    QTRY_VERIFY(SkipsTaskbar(m_other));
    // The hint outlives hiding and showing again, once the window manager
    // has let go of the hidden window as it does between two clicks.
    m_other->close();
    QTRY_VERIFY(!IsManaged(m_other));
    m_other->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_other));
    QTRY_VERIFY(SkipsTaskbar(m_other));
}

void TestX11::clientAreaHasStoredSize()
{
    QCOMPARE(m_main->size(), QSize(400, 260));
    QCOMPARE(m_other->size(), QSize(160, 60));
    // The frame comes on top of the stored client area.
    QTRY_VERIFY(m_main->frameGeometry().height() > 260);
}

// Qt calls a window minimised the moment it asks; the window manager does
// it when it gets to the request. The checks wait for the window manager.
void TestX11::minimisingMainTakesOthersAlong()
{
    m_main->showMinimized();
    QTRY_VERIFY(IsIconic(m_main));
    QTRY_VERIFY(IsIconic(m_other));
    QVERIFY(m_other->isMinimized());
    m_main->showNormal();
    QTRY_VERIFY(IsViewable(m_main));
    QTRY_VERIFY(IsViewable(m_other));
    QTRY_VERIFY(!m_main->isMinimized() && !m_other->isMinimized());
}

void TestX11::minimisingOtherLeavesMain()
{
    m_other->showMinimized();
    QTRY_VERIFY(IsIconic(m_other));
    QVERIFY(!m_main->isMinimized());
    QVERIFY(IsViewable(m_main));
    // Showing it again, as the previous window's button does, restores it.
    m_other->Show();
    QTRY_VERIFY(IsViewable(m_other));
    QTRY_VERIFY(!m_other->isMinimized());
}

void TestX11::restoringBeforeTheOthersWentDown()
{
    // The main window minimised by the window manager; the program asks
    // for the other to go down with it.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("windowminimize"), QStringLiteral("--sync"),
                                QString::number(m_main->winId())}),
             0);
    QVERIFY(WindowManagerCaughtUp());
    // A busy machine: the window manager gets to that request only after
    // the pupil has restored the main window, here by the property the
    // window manager would set.
    HeldWindowManager held;
    QVERIFY2(held.Held(), "the runner names its window manager in WINDOW_MANAGER_PID");
    QTRY_VERIFY(m_main->isMinimized());
    QVERIFY(m_other->isMinimized());
    QVERIFY(IsViewable(m_other));
    constexpr uint32_t kNormalState = 1;
    SetWmState(m_main, kNormalState);
    QTRY_VERIFY(!m_main->isMinimized());
    held.Release();
    // Now the window manager takes the other down, late; then it must come
    // back.
    QVERIFY(WindowManagerCaughtUp());
    QTRY_VERIFY(!m_other->isMinimized() && IsViewable(m_other));
    QVERIFY(!m_main->isMinimized());
}

void TestX11::closedWindowComesBackWhereItWas()
{
    // Moved by the window manager, as a pupil drags it.
    const WId native = m_other->winId();
    QCOMPARE(QProcess::execute(QStringLiteral("wmctrl"),
                               {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(native),
                                QStringLiteral("-e"), QStringLiteral("0,50,60,-1,-1")}),
             0);
    QTRY_COMPARE(m_other->geometry().topLeft(), QPoint(50, 60));
    const QPoint place = m_other->pos();
    // Closed by the window manager, as its close box does.
    QCOMPARE(QProcess::execute(QStringLiteral("wmctrl"),
                               {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(native)}),
             0);
    QTRY_VERIFY(!m_other->isVisible());
    m_other->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_other));
    QCOMPARE(m_other->winId(), native);
    QTRY_COMPARE(m_other->pos(), place);
    QCOMPARE(m_other->geometry().topLeft(), QPoint(50, 60));
    QVERIFY(!m_main->isHidden());
}

void TestX11::memoPaste_data()
{
    QTest::addColumn<bool>("withText");
    QTest::addColumn<QString>("expected");
    // Nobody owns the clipboard: nothing is offered, nothing is pasted.
    QTest::newRow("empty clipboard") << false << QString();
    QTest::newRow("plain text") << true << QStringLiteral("x := 1");
}

void TestX11::memoPaste()
{
    QFETCH(bool, withText);
    QFETCH(QString, expected);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (withText)
        clipboard->setText(expected);
    else
        clipboard->clear();
    TMemo *memo = m_main->Memo1;
    memo->clear();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->Text(), expected);
    clipboard->clear();
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11.moc"
