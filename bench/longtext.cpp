// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A long text pasted into an edit, then keys typed into it, the cursor moved
// and everything pasted over again and again, then the window's button
// pressed: the time of each step and how much the process grew, for Qt's
// own line edit and for TEdit side by side in one run.
//
//   bench_longtext                         every case, BENCH_ROUNDS rounds (3), medians
//   bench_longtext EDIT LENGTH SCRIPT      one case in this process: qt|tedit, characters, latin|mixed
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
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// Latin words and signs; or Hebrew and Latin words mixed, which makes the
// line bidirectional, the dearest case to lay out.
QString LongText(qsizetype length, const QString &script)
{
    const QString unit = script == QLatin1String("mixed") ? QString::fromUtf8("שלום עולם, Alex 0011; תשובה ")
                                                          : QStringLiteral("Alexander, Alex 0011; answer ");
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

// The steps timed after the paste, each a key (with its modifiers) and the
// repaint it causes.
struct Step {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const Step kSteps[] = {
    {"key", Qt::Key_X, Qt::NoModifier},          {"BackSp", Qt::Key_Backspace, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},      {"C+Left", Qt::Key_Left, Qt::ControlModifier},
    {"S+Home", Qt::Key_Home, Qt::ShiftModifier}, {"End", Qt::Key_End, Qt::NoModifier},
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));
// Times each step is taken; the median counts.
constexpr int kStepRepeats = 3;
// Select-all and paste of the same text, again and again.
constexpr int kRepastes = 5;

int RunOne(const QString &kind, qsizetype length, const QString &script)
{
    TForm form(kLayout);
    TForm next(kNextLayout);
    auto *ours = form.findChild<TEdit *>(QStringLiteral("Edit1"));
    QWidget *edit = ours;
    std::function<QString()> text = [ours] { return ours->Text(); };
    if (kind == QLatin1String("qt")) {
        // Qt's own line edit in the same place.
        auto *plain = new QLineEdit(&form);
        plain->setGeometry(ours->geometry());
        plain->setMaxLength(ours->maxLength());
        ours->hide();
        edit = plain;
        text = [plain] { return plain->text(); };
    }
    auto *button = form.findChild<TButton *>(QStringLiteral("Button1"));
    bool right = false;
    QObject::connect(button, &TButton::OnClick, &form, [&] {
        right = cp1251::sameBytes(text(), QStringLiteral("0011"));
        next.Show();
    });
    form.Show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    edit->setFocus();
    QApplication::clipboard()->setText(LongText(length, script));
    QTest::qWait(20);
    const qint64 bare = ResidentKib();

    QElapsedTimer timer;
    const auto timed = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        timer.restart();
        QTest::keyClick(edit, key, modifiers);
        edit->repaint();
        return timer.nsecsElapsed() / 1e6;
    };
    const double paste = timed(Qt::Key_V, Qt::ControlModifier);

    double steps[kStepCount];
    for (int s = 0; s < kStepCount; ++s) {
        std::vector<double> times;
        for (int r = 0; r < kStepRepeats; ++r)
            times.push_back(timed(kSteps[s].key, kSteps[s].modifiers));
        std::sort(times.begin(), times.end());
        steps[s] = times[times.size() / 2];
    }
    QApplication::processEvents();
    const qint64 pasted = ResidentKib() - bare;

    for (int r = 0; r < kRepastes; ++r) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        timed(Qt::Key_V, Qt::ControlModifier);
    }
    QApplication::processEvents();
    const qint64 repasted = ResidentKib() - bare;

    timer.restart();
    QTest::mouseClick(button, Qt::LeftButton);
    form.repaint();
    QApplication::processEvents();
    const double press = timer.nsecsElapsed() / 1e6;

    if (text().size() != length || right || !next.isVisible())
        return 1;
    std::printf("%.2f %.2f", paste, press);
    for (const double step : steps)
        std::printf(" %.2f", step);
    std::printf(" %lld %lld %lld\n", static_cast<long long>(bare), static_cast<long long>(pasted),
                static_cast<long long>(repasted));
    return 0;
}

template <class T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int RunAll(const QString &self)
{
    const int rounds =
        qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 3;
    const qsizetype lengths[] = {100000, 1048576};
    const char *const scripts[] = {"latin", "mixed"};
    const char *const kinds[] = {"qt", "tedit"};
    constexpr int kFields = 2 + kStepCount + 3;
    std::printf("times in ms, memory in KiB; growth after the first paste and its steps, and after %d more "
                "select-all and pastes\n",
                kRepastes);
    std::printf("%-6s %-6s %8s %8s %8s", "edit", "text", "length", "paste", "press");
    for (const Step &step : kSteps)
        std::printf(" %7s", step.name);
    std::printf(" %8s %8s %8s\n", "bare", "pasted", "repasted");
    for (const char *script : scripts) {
        for (const qsizetype length : lengths) {
            std::vector<double> medians[2];
            for (int k = 0; k < 2; ++k) {
                std::vector<std::vector<double>> fields(kFields);
                for (int round = 0; round < rounds; ++round) {
                    QProcess process;
                    process.start(self, {QString::fromLatin1(kinds[k]), QString::number(length),
                                         QString::fromLatin1(script)});
                    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
                        std::fprintf(stderr, "%s %s %lld failed\n", kinds[k], script,
                                     static_cast<long long>(length));
                        return 1;
                    }
                    const QList<QByteArray> values = process.readAllStandardOutput().trimmed().split(' ');
                    if (values.size() != kFields)
                        return 1;
                    for (int f = 0; f < kFields; ++f)
                        fields[f].push_back(values[f].toDouble());
                }
                for (const auto &field : fields)
                    medians[k].push_back(Median(field));
                std::printf("%-6s %-6s %8lld", kinds[k], script, static_cast<long long>(length));
                for (int f = 0; f < kFields; ++f)
                    std::printf(f < 2 + kStepCount ? " %8.1f" : " %8.0f", medians[k][f]);
                std::printf("\n");
            }
            std::printf("%-6s %-6s %8lld", "ratio", script, static_cast<long long>(length));
            for (int f = 0; f < kFields; ++f) {
                if (f == 2 + kStepCount)
                    std::printf(" %8s", "");
                else
                    std::printf(" %8.3f", medians[1][f] / std::max(1.0, medians[0][f]));
            }
            std::printf("\n");
        }
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TApplication::SetUpLook();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4)
        return RunOne(arguments.at(1), arguments.at(2).toLongLong(), arguments.at(3));
    return RunAll(arguments.at(0));
}
