// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "sample_layout.h"

#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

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
    m_main->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_other->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_other));
}

void TestX11::cleanup()
{
    m_main->hide();
    m_other->hide();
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

void TestX11::minimisingMainTakesOthersAlong()
{
    m_main->showMinimized();
    QTRY_VERIFY(m_main->isMinimized());
    QTRY_VERIFY(m_other->isMinimized());
    m_main->showNormal();
    QTRY_VERIFY(!m_main->isMinimized());
    QTRY_VERIFY(!m_other->isMinimized());
    QTRY_VERIFY(m_other->isVisible());
}

void TestX11::minimisingOtherLeavesMain()
{
    m_other->showMinimized();
    QTRY_VERIFY(m_other->isMinimized());
    QVERIFY(!m_main->isMinimized());
    // Showing it again, as the previous window's button does, restores it.
    m_other->Show();
    QTRY_VERIFY(!m_other->isMinimized());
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
