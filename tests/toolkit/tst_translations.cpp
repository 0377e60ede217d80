// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "sample_layout.h"
#include "window_testing.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Qt's own texts follow the system locale: ctest runs this once under
// ru_RU.UTF-8 and once under C.UTF-8, and each run expects the language of
// its locale in the context menu of the edit and of the listing.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contextMenuSpeaksTheLocale_data();
    void contextMenuSpeaksTheLocale();

private:
    // The texts of the menu that a right click in the middle of the control
    // opens, without accelerator marks and shortcuts. The menu is looked for
    // among the top-level widgets once the event is out, whether the control
    // shows it and returns or runs it in a loop of its own.
    QStringList ContextMenuTexts(QWidget *control);

    TSampleForm *m_form = nullptr;
    bool m_russian = false;
};

void TestTranslations::initTestCase()
{
    const QLocale::Language language = QLocale::system().language();
    QVERIFY2(language == QLocale::Russian || language == QLocale::C,
             qPrintable(QLocale::system().name() + u": this test runs under ru_RU.UTF-8 or C.UTF-8"_qs));
    m_russian = language == QLocale::Russian;
    Application->CreateForm(m_form);
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

QStringList TestTranslations::ContextMenuTexts(QWidget *control)
{
    control->setFocus();
    const QPoint centre = control->rect().center();
    // The widget the click lands on: a text edit's viewport rather than its
    // frame.
    QWidget *target = control->childAt(centre);
    if (!target)
        target = control;
    const QPoint local = target->mapFrom(control, centre);

    QStringList texts;
    bool seen = false;
    QTimer::singleShot(0, control, [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *menu = qobject_cast<QMenu *>(window);
            if (!menu || !menu->isVisible())
                continue;
            seen = true;
            const QList<QAction *> actions = menu->actions();
            for (const QAction *action : actions)
                if (!action->isSeparator())
                    texts << action->text().section(u'\t', 0, 0).remove(u'&');
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
    if (!QTest::qWaitFor([&] { return seen; }))
        qWarning("no menu opened on %s", qPrintable(control->objectName()));
    return texts;
}

void TestTranslations::contextMenuSpeaksTheLocale_data()
{
    QTest::addColumn<QString>("control");

    QTest::newRow("edit") << QStringLiteral("Edit1");
    QTest::newRow("listing") << QStringLiteral("Memo1");
}

void TestTranslations::contextMenuSpeaksTheLocale()
{
    QFETCH(QString, control);
    // The editing commands of Qt's line edit and text edit, in Qt's own
    // words and in those of its Russian catalogue.
    static const QStringList english{u"Undo"_qs,  u"Redo"_qs,   u"Cut"_qs,       u"Copy"_qs,
                                     u"Paste"_qs, u"Delete"_qs, u"Select All"_qs};
    static const QStringList russian{u"Отменить действие"_qs, u"Повторить действие"_qs, u"Вырезать"_qs,
                                     u"Копировать"_qs,        u"Вставить"_qs,           u"Удалить"_qs,
                                     u"Выделить всё"_qs};
    const QStringList &expected = m_russian ? russian : english;
    const QStringList &other = m_russian ? english : russian;

    QWidget *widget = m_form->findChild<QWidget *>(control, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    const QStringList texts = ContextMenuTexts(widget);
    QVERIFY2(!texts.isEmpty(), "no context menu");
    for (const QString &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(u"no \"%1\" in %2"_qs.arg(text, texts.join(u", "))));
    for (const QString &text : other)
        QVERIFY2(!texts.contains(text), qPrintable(u"\"%1\" in %2"_qs.arg(text, texts.join(u", "))));
}

PROGRAM_TEST_MAIN(TestTranslations)

#include "tst_translations.moc"
