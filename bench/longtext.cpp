// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A long text pasted into an edit, then the window's button pressed: the
// time of the paste and of the press, and how much the process grew, for
// Qt's own line edit and for TEdit side by side in one run.
//
//   bench_longtext                  every case, BENCH_ROUNDS rounds (5), medians
//   bench_longtext EDIT LENGTH      one case in this process: qt|tedit, characters
//
// Each case runs in a process of its own so that its memory figure is its
// own. The window is laid out like logictest's Form8 (an edit and the
// button); the press reads the edit's text, compares it through the code
// page as the answer checks do, and shows another window, as the button
// does in the program.
#include "application.h"
#include "controls.h"
#include "form.h"
#include "resident_memory.h"
#include "text.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const ControlLayout kControls[] = {
    {.kind = ControlKind::Edit,
     .name = "Edit1",
     .left = 48,
     .top = 87,
     .width = 121,
     .height = 21,
     .tabOrder = 0},
    {.kind = ControlKind::Button,
     .name = "Button1",
     .left = 336,
     .top = 400,
     .width = 75,
     .height = 25,
     .tabOrder = 1,
     .caption = "далее"},
};
const FormLayout kLayout{"Form8", "страница 8", 573, 474, kControls};
const ControlLayout kNextControls[] = {
    {.kind = ControlKind::Button,
     .name = "Button1",
     .left = 8,
     .top = 8,
     .width = 75,
     .height = 25,
     .tabOrder = 0,
     .caption = "далее"},
};
const FormLayout kNextLayout{"Form9", "страница 9", 200, 60, kNextControls};

// Cyrillic, Latin, digits and signs, as a pupil's paste might hold.
QString LongText(qsizetype length)
{
    const QString unit = QString::fromUtf8("Андрей, Alex 0011; ¬ё ");
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

int RunOne(const QString &kind, qsizetype length)
{
    TForm form(kLayout);
    TForm next(kNextLayout);
    QLineEdit *edit = form.findChild<TEdit *>(QStringLiteral("Edit1"));
    if (kind == QLatin1String("qt")) {
        // Qt's own line edit in the same place.
        auto *plain = new QLineEdit(&form);
        plain->setGeometry(edit->geometry());
        plain->setMaxLength(edit->maxLength());
        edit->hide();
        edit = plain;
    }
    auto *button = form.findChild<TButton *>(QStringLiteral("Button1"));
    bool right = false;
    QObject::connect(button, &TButton::OnClick, &form, [&] {
        right = cp1251::sameBytes(edit->text(), QStringLiteral("0011"));
        next.Show();
    });
    form.Show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    edit->setFocus();
    QApplication::clipboard()->setText(LongText(length));
    QTest::qWait(20);
    const qint64 bare = ResidentKib();

    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    form.repaint();
    const double paste = timer.nsecsElapsed() / 1e6;

    timer.restart();
    QTest::mouseClick(button, Qt::LeftButton);
    form.repaint();
    QApplication::processEvents();
    const double press = timer.nsecsElapsed() / 1e6;
    const qint64 grown = ResidentKib() - bare;

    if (edit->text().size() != length || right || !next.isVisible())
        return 1;
    std::printf("%.2f %.2f %lld %lld\n", paste, press, static_cast<long long>(bare), static_cast<long long>(grown));
    return 0;
}

struct Figures {
    double paste = 0;
    double press = 0;
    double bare = 0;
    double grown = 0;
};

template <class T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int RunAll(const QString &self)
{
    const int rounds =
        qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 5;
    const qsizetype lengths[] = {100000, 1048576};
    const char *const kinds[] = {"qt", "tedit"};
    std::printf("%-8s %9s %10s %10s %10s %12s\n", "edit", "length", "paste ms", "press ms", "bare KiB",
                "growth KiB");
    for (const qsizetype length : lengths) {
        Figures medians[2];
        for (int k = 0; k < 2; ++k) {
            std::vector<double> paste, press, bare, grown;
            for (int round = 0; round < rounds; ++round) {
                QProcess process;
                process.start(self, {QString::fromLatin1(kinds[k]), QString::number(length)});
                if (!process.waitForFinished(300000) || process.exitCode() != 0) {
                    std::fprintf(stderr, "%s %lld failed\n", kinds[k], static_cast<long long>(length));
                    return 1;
                }
                const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
                if (fields.size() != 4)
                    return 1;
                paste.push_back(fields[0].toDouble());
                press.push_back(fields[1].toDouble());
                bare.push_back(fields[2].toDouble());
                grown.push_back(fields[3].toDouble());
            }
            medians[k] = {Median(paste), Median(press), Median(bare), Median(grown)};
            std::printf("%-8s %9lld %10.1f %10.1f %10.0f %12.0f\n", kinds[k], static_cast<long long>(length),
                        medians[k].paste, medians[k].press, medians[k].bare, medians[k].grown);
        }
        std::printf("%-8s %9lld %10.2f %10.3f %10s %12.2f\n", "ratio", static_cast<long long>(length),
                    medians[1].paste / medians[0].paste, medians[1].press / medians[0].press, "",
                    medians[1].grown / std::max(1.0, medians[0].grown));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TApplication::SetUpLook();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3)
        return RunOne(arguments.at(1), arguments.at(2).toLongLong());
    return RunAll(arguments.at(0));
}
