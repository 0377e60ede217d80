// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers
// What a screen reader learns from every window of one program, read through
// Qt's accessibility interfaces (the same ones its AT-SPI bridge serves):
// windows are frames named by the questions they ask, every control that answers a question
// is named by that question with its number, pictures have a name and a
// description, and the result button announces the outcome. Built once per
// program; PROGRAM_ALGOTEST picks the answer key.

#include "application.h"
#include "button.h"
#include "edit.h"
#include "forms.h"
#include "image.h"
#include "label.h"
#include "listbox.h"
#include "memo.h"
#include "question_number.h"
#include "radiogroup.h"
#include "speech.h"

#if PROGRAM_ALGOTEST
#include "scoring.h"
#else
#include "checks.h"
#endif

#include <QAccessible>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

#if PROGRAM_ALGOTEST
constexpr speech::Notation kNotation = speech::Notation::Plain;
#else
constexpr speech::Notation kNotation = speech::Notation::Formulas;
#endif

QString Spoken(const QString &text)
{
    return speech::Spoken(text, kNotation);
}

QString Name(QObject *object)
{
    QAccessibleInterface *iface = Accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Every question number the answer key knows.
QSet<QString> KeyNumbers()
{
    QSet<QString> numbers;
#if PROGRAM_ALGOTEST
    for (int slot = 0; slot < algo::kQuestionCount; ++slot)
        numbers << QStringLiteral("A%1").arg(slot + 1);
#else
    for (const logic::Question &question : logic::QuestionTable)
        numbers << QString::fromLatin1(question.label);
#endif
    return numbers;
}

} // namespace

class TstAccessibleWindows : public QObject {
    Q_OBJECT
private slots:
    void windowsAreFramesNamedByTheirQuestions();
    void answerControlsNamedByTheirQuestion();
    void namingLabelsAreRelated();
    void radioItemsSitInTheirNamedGroup();
    void picturesHaveNameAndDescription();
    void resultButtonAnnouncesTheOutcome();
    void everythingSpokenIsInWords();
    void questionsHeardWholeInReadingOrder();
};

void TstAccessibleWindows::windowsAreFramesNamedByTheirQuestions()
{
    // The title on screen stays as stored ("Form1", "страница 3"); the name
    // a screen reader gives the window says which questions it asks, from
    // the first one, and the result window says it is the result.
    const QList<TForm *> windows = [] {
        QList<TForm *> list;
        for (const auto &form : Application->Forms())
            list << form.get();
        return list;
    }();
    for (TForm *form : windows) {
        QAccessibleInterface *iface = Accessible(form);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(name != form->windowTitle(), qPrintable(form->objectName()));
        QString first;
        for (QWidget *control : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<TRadioGroup *>(control) && !qobject_cast<TEdit *>(control))
                continue;
            const QString number = QuestionNumber(Name(control));
            const auto order = [](const QString &n) { return std::pair(n.front(), n.mid(1).toInt()); };
            if (first.isEmpty() || order(number) < order(first))
                first = number;
        }
        if (first.isEmpty()) {
            QVERIFY2(form == windows.back(), qPrintable(form->objectName()));
            QVERIFY2(name.startsWith(QStringLiteral("Результат теста")), qPrintable(name));
        } else {
            // Spoken with the Cyrillic letter, as the voice reads it.
            const QString spokenNumber = speech::Spoken(first, speech::Notation::Plain);
            QVERIFY2(name.contains(QRegularExpression(QStringLiteral("^Вопросы? ") + spokenNumber +
                                                      QStringLiteral("\\b"))),
                     qPrintable(form->objectName() + u' ' + name));
        }
    }
}

void TstAccessibleWindows::answerControlsNamedByTheirQuestion()
{
    QSet<QString> named;
    for (const auto &form : Application->Forms()) {
        QSet<QString> onWindow;
        // Groups and typed answers carry the questions; listings are named by
        // a question of their own window; result lists by their caption.
        for (QWidget *control : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QString where = form->objectName() + u'.' + control->objectName();
            if (qobject_cast<TRadioGroup *>(control) || qobject_cast<TEdit *>(control)) {
                const QString number = QuestionNumber(Name(control));
                QVERIFY2(!number.isEmpty(),
                         qPrintable(where + QStringLiteral(": \"") + Name(control) + u'"'));
                QVERIFY2(!named.contains(number), qPrintable(where + QStringLiteral(" repeats ") + number));
                named << number;
                onWindow << number;
            }
        }
        for (TMemo *memo : form->findChildren<TMemo *>(Qt::FindDirectChildrenOnly)) {
            const QString where = form->objectName() + u'.' + memo->objectName();
            QVERIFY2(onWindow.contains(QuestionNumber(Name(memo))),
                     qPrintable(where + QStringLiteral(": \"") + Name(memo) + u'"'));
        }
        for (TListBox *list : form->findChildren<TListBox *>(Qt::FindDirectChildrenOnly)) {
            QStringList captions;
            for (TLabel *label : form->findChildren<TLabel *>(Qt::FindDirectChildrenOnly))
                captions << Spoken(label->Caption().simplified());
            QVERIFY2(captions.contains(Name(list)),
                     qPrintable(form->objectName() + QStringLiteral(": \"") + Name(list) + u'"'));
        }
    }
    QCOMPARE(named, KeyNumbers());
}

void TstAccessibleWindows::namingLabelsAreRelated()
{
    // A control named by a label is labelled by it over the bus, and the
    // label points back; the name says at least what the label says.
    int related = 0;
    for (const auto &form : Application->Forms()) {
        for (TLabel *label : form->findChildren<TLabel *>(Qt::FindDirectChildrenOnly)) {
            QWidget *control = label->buddy();
            if (!control)
                continue;
            ++related;
            const QString where = form->objectName() + u'.' + label->objectName();
            QAccessibleInterface *controlIface = Accessible(control);
            const auto labels = controlIface->relations(QAccessible::Label);
            // Qt's list views report no relations of their own; a list is
            // reached from its label and named by it.
            if (!qobject_cast<TListBox *>(control))
                QVERIFY2(std::any_of(labels.begin(), labels.end(),
                                     [label](const auto &r) { return r.first->object() == label; }),
                         qPrintable(where));
            const auto labelled = Accessible(label)->relations(QAccessible::Labelled);
            QVERIFY2(std::any_of(labelled.begin(), labelled.end(),
                                 [control](const auto &r) { return r.first->object() == control; }),
                     qPrintable(where));
            QVERIFY2(Name(control).contains(Spoken(label->Caption().simplified())), qPrintable(where));
            // Label and control say the same: a screen reader that reads both
            // where they differ reads it once.
            QCOMPARE(Name(label), Name(control));
        }
        // A radio group names itself only by a caption that carries a number.
        for (TRadioGroup *group : form->findChildren<TRadioGroup *>(Qt::FindDirectChildrenOnly)) {
            if (!Accessible(group)->relations(QAccessible::Label).isEmpty())
                continue;
            QVERIFY2(!QuestionNumber(group->title()).isEmpty(),
                     qPrintable(form->objectName() + u'.' + group->objectName()));
            QCOMPARE(Name(group), Spoken(group->title()));
        }
    }
    QVERIFY(related > 0);
}

void TstAccessibleWindows::radioItemsSitInTheirNamedGroup()
{
    // Moving onto an item, a screen reader names the group it enters, whose
    // caption on screen stays as stored ("RadioGroup1", " " or none).
    for (const auto &form : Application->Forms()) {
        for (TRadioGroup *group : form->findChildren<TRadioGroup *>(Qt::FindDirectChildrenOnly)) {
            for (QRadioButton *item : group->Buttons()) {
                QAccessibleInterface *iface = Accessible(item);
                QCOMPARE(iface->role(), QAccessible::RadioButton);
                QCOMPARE(iface->text(QAccessible::Name), Spoken(item->text()));
                QVERIFY(iface->parent());
                QCOMPARE(iface->parent()->object(), group);
                // The group is not the item's label as well, which a screen
                // reader would read again on every arrow key.
                const auto labels = iface->relations(QAccessible::Label);
                QVERIFY(std::none_of(labels.begin(), labels.end(),
                                     [group](const auto &r) { return r.first->object() == group; }));
                QCOMPARE(
                    iface->text(QAccessible::Description),
                    QStringLiteral("%1 из %2").arg(group->Buttons().indexOf(item) + 1).arg(group->Count()));
                QVERIFY(iface->state().checkable);
                QCOMPARE(bool(iface->state().checked), item->isChecked());
            }
        }
    }
}

void TstAccessibleWindows::picturesHaveNameAndDescription()
{
    int pictures = 0;
    for (const auto &form : Application->Forms()) {
        for (TImage *image : form->findChildren<TImage *>(Qt::FindDirectChildrenOnly)) {
            ++pictures;
            QAccessibleInterface *iface = Accessible(image);
            QCOMPARE(iface->role(), QAccessible::Graphic);
            QVERIFY(!iface->text(QAccessible::Name).isEmpty());
            QVERIFY(iface->text(QAccessible::Description).size() > iface->text(QAccessible::Name).size());
            // Heard with the question it belongs to, from its answer.
            const QString description = iface->text(QAccessible::Description);
            const auto controls = form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            QVERIFY2(std::any_of(controls.begin(), controls.end(),
                                 [&](QWidget *control) {
                                     return (qobject_cast<TRadioGroup *>(control) ||
                                             qobject_cast<TEdit *>(control)) &&
                                            !QuestionNumber(Name(control)).isEmpty() &&
                                            Name(control).contains(description);
                                 }),
                     qPrintable(form->objectName() + u'.' + image->objectName()));
        }
    }
    QCOMPARE(pictures, PROGRAM_ALGOTEST ? 3 : 1);
}

void TstAccessibleWindows::resultButtonAnnouncesTheOutcome()
{
    TForm *result = Application->Forms().back().get();
    auto *button = result->findChild<TButton *>(QStringLiteral("Button1"));
    auto *list = result->findChild<TListBox *>();
    QVERIFY(button && list);
    // The first item of every group on the first window is a wrong answer,
    // so that the outcome has wrong questions to tell.
    TForm *first = Application->Forms().front().get();
    for (TRadioGroup *group : first->findChildren<TRadioGroup *>())
        group->Button(0)->click();
    first->findChild<TButton *>(QStringLiteral("Button1"))->click();

    // That the change reaches the bus is shown by the keyboard runs over
    // AT-SPI; the offscreen platform has no accessibility bridge to send it.
    button->click();
    QCOMPARE(Name(button), button->text());
    // The description carries the count as the window shows it and every
    // wrong question the list names.
    const QString said = Accessible(button)->text(QAccessible::Description);
    QStringList wrong = list->Items().ToList();
    wrong.removeAll(QString());
    wrong.removeAll(QStringLiteral("0"));
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    QString count;
    for (TLabel *label : result->findChildren<TLabel *>())
        if (digits.match(label->Caption()).hasMatch())
            count = label->Caption();
    QVERIFY2(!count.isEmpty() && said.contains(u' ' + count + u'.'), qPrintable(said));
    QVERIFY(!wrong.isEmpty());
    QVERIFY2(said.contains(speech::Spoken(wrong.join(QStringLiteral(", ")), speech::Notation::Plain)),
             qPrintable(said));
    // The list shows its lines as they are; a voice reads each as the
    // question it names, or as having none, never as "0" or an empty row.
    QAccessibleInterface *rows = Accessible(list);
    QCOMPARE(rows->childCount(), list->count());
    QStringList heardWrong;
    for (int i = 0; i < rows->childCount(); ++i) {
        const QString line = list->item(i)->text();
        const QString heard = rows->child(i)->text(QAccessible::Name);
        if (line.isEmpty() || line == u"0") {
            QCOMPARE(heard, QStringLiteral("нет ошибки"));
        } else {
            QCOMPARE(heard, QStringLiteral("вопрос ") + speech::Spoken(line, speech::Notation::Plain));
            heardWrong << line;
        }
    }
    QCOMPARE(heardWrong, wrong);
    // Read out as the press's outcome, by a notice of the window that
    // appears. The letters of question numbers are Cyrillic, as the voice
    // reads them.
    auto *notice = result->findChild<QWidget *>(QStringLiteral("Notice"));
    QVERIFY(notice && !notice->isHidden());
    QCOMPARE(Accessible(notice)->role(), QAccessible::Notification);
    QCOMPARE(notice->size(), QSize(0, 0));
    QStringList spokenWrong;
    for (const QString &line : std::as_const(wrong))
        spokenWrong << speech::Spoken(line, speech::Notation::Plain);
    const QString outcome = Name(notice);
    QVERIFY2(outcome.startsWith(QStringLiteral("Верно %1 из %2. Ошибк").arg(count).arg(KeyNumbers().size())),
             qPrintable(outcome));
    for (const QString &number : std::as_const(spokenWrong))
        QVERIFY2(outcome.contains(QRegularExpression(u' ' + number + QStringLiteral("[ ,.]"))),
                 qPrintable(outcome));
}

void TstAccessibleWindows::everythingSpokenIsInWords()
{
    // Every name and description a screen reader can reach: question numbers
    // with a Cyrillic letter and, in the logic test, formulas in words.
    static const QRegularExpression latinNumber(QStringLiteral("(?<![\\w])[AB]\\d"));
    static const QRegularExpression formulaSign(
        QStringLiteral("[¬^()<>=*]|->|(?<![A-Za-z])[A-Za-z](?![A-Za-z])"));
    int texts = 0;
    for (const auto &form : Application->Forms()) {
        QList<QAccessibleInterface *> pending{Accessible(form.get())};
        while (!pending.isEmpty()) {
            QAccessibleInterface *iface = pending.takeLast();
            for (int i = 0; i < iface->childCount(); ++i)
                pending << iface->child(i);
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString text = iface->text(kind);
                if (text.isEmpty())
                    continue;
                ++texts;
                const QString where = form->objectName() + u' ' + text;
                QVERIFY2(!latinNumber.match(text).hasMatch(), qPrintable(where));
                if (kNotation == speech::Notation::Formulas)
                    QVERIFY2(!formulaSign.match(text).hasMatch(), qPrintable(where));
            }
        }
    }
    QVERIFY(texts > 0);
}

void TstAccessibleWindows::questionsHeardWholeInReadingOrder()
{
    // Where the layout names a question's labels and picture, the answer's
    // name holds each of them, spoken, once and in the stored order, from
    // the question's number on.
    int questions = 0;
    for (const auto &form : Application->Forms()) {
        for (const ControlLayout &row : form->StoredLayout().controls) {
            if (row.question.empty())
                continue;
            ++questions;
            const QString name = Name(form->Control<QWidget>(row.name));
            const QString where = form->objectName() + u'.' + QLatin1String(row.name) + u' ' + name;
            QVERIFY2(!QuestionNumber(name).isEmpty(), qPrintable(where));
            qsizetype from = 0;
            for (const char *part : row.question) {
                QString text;
                for (const ControlLayout &partRow : form->StoredLayout().controls)
                    if (qstrcmp(partRow.name, part) == 0)
                        text = QString::fromUtf8(partRow.kind == ControlKind::Image
                                                     ? partRow.accessibleDescription
                                                     : partRow.caption);
                text = Spoken(text.simplified());
                QVERIFY2(!text.isEmpty(), part);
                const qsizetype at = name.indexOf(text, from);
                QVERIFY2(at >= from, qPrintable(where + QStringLiteral(" lacks ") + text));
                QVERIFY2(name.indexOf(text, at + text.size()) < 0,
                         qPrintable(where + QStringLiteral(" repeats ") + text));
                from = at + text.size();
            }
        }
    }
    QVERIFY(questions > 0);
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    CreateForms(app);
    TstAccessibleWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessible_windows.moc"
