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
// own. The window is logictest's Form8 itself, built by the program's
// CreateForms; the text goes into its Edit1 (B1), and the press is its
// button's own handler, which judges the window's answers through the code
// page and shows Form9. For Qt's line edit, one stands in Edit1's place, and
// its text is handed to Edit1 just before the press.
#include "Unit8.h"
#include "Unit9.h"
#include "application.h"
#include "button.h"
#include "checks.h"
#include "edit.h"
#include "forms.h"
#include "resident_memory.h"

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
    CreateForms(*Application);
    TForm8 &form = *Form8;
    TEdit *ours = form.Edit1;
    QWidget *edit = ours;
    std::function<QString()> text = [ours] { return ours->Text(); };
    QLineEdit *plain = nullptr;
    if (kind == QLatin1String("qt")) {
        // Qt's own line edit in the same place.
        plain = new QLineEdit(&form);
        plain->setGeometry(ours->geometry());
        plain->setMaxLength(ours->maxLength());
        ours->hide();
        edit = plain;
        text = [plain] { return plain->text(); };
    }
    TButton *button = form.Button1;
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

    // The window's check reads Edit1: Qt's edit hands its text over first,
    // outside the timing and after the memory figures.
    if (plain)
        ours->setText(plain->text());
    timer.restart();
    QTest::mouseClick(button, Qt::LeftButton);
    form.repaint();
    QApplication::processEvents();
    const double press = timer.nsecsElapsed() / 1e6;

    // Edit1 asks B1, to which a text of that length is no right answer.
    int b1 = 0;
    while (qstrcmp(logic::QuestionTable.at(b1).label, "B1") != 0)
        ++b1;
    if (text().size() != length || logic::CurrentScore.LatestVerdict(b1) != std::optional(false) ||
        !Form9->isVisible())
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
    TApplication application(argc, argv);
    if (argc == 4)
        return RunOne(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]).toLongLong(),
                      QString::fromLocal8Bit(argv[3]));
    return RunAll(QApplication::applicationFilePath());
}
