// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "classgrades.h"

#include "output.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace teacher {

namespace {

// The key a pupil, class or test is matched by.
QString Key(const QString &text)
{
    return text.simplified().toCaseFolded();
}

} // namespace

PupilName SplitPupilName(const QString &typed)
{
    const QString words = typed.simplified();
    const qsizetype space = words.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {words, QString()};
    return {words.left(space), words.mid(space + 1)};
}

void WriteClassGradesCsv(const std::vector<PupilAttempt> &attempts, const QString &pupilClass,
                         const QString &test, const results::GradeScale &scale, QIODevice &out)
{
    const QString classKey = Key(pupilClass);
    const QString testKey = Key(test);
    // Per pupil, the newest attempt; of two pressed at the same second the
    // later in the list, as the window lists what it read last.
    QHash<QString, const PupilAttempt *> newest;
    for (const PupilAttempt &attempt : attempts) {
        if (Key(attempt.pupilClass) != classKey || Key(attempt.test) != testKey)
            continue;
        const QString pupil = Key(attempt.pupil);
        if (pupil.isEmpty())
            continue;
        const PupilAttempt *&kept = newest[pupil];
        if (kept == nullptr || kept->pressed <= attempt.pressed)
            kept = &attempt;
    }

    struct Line {
        PupilName name;
        int grade = 0;
    };
    std::vector<Line> lines;
    lines.reserve(std::size_t(newest.size()));
    for (const PupilAttempt *attempt : std::as_const(newest))
        lines.push_back({SplitPupilName(attempt->pupil), scale.Grade(attempt->right, attempt->total)});

    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Names the collation finds equal (only case apart) are ordered by the
    // code points, so that the file is the same on every run.
    std::sort(lines.begin(), lines.end(), [&collator](const Line &a, const Line &b) {
        if (const int order = collator.compare(a.name.surname, b.name.surname); order != 0)
            return order < 0;
        if (const int order = collator.compare(a.name.name, b.name.name); order != 0)
            return order < 0;
        return std::pair(a.name.surname, a.name.name) < std::pair(b.name.surname, b.name.name);
    });

    out.write("\xEF\xBB\xBF");
    const auto put = [&out](const QString &line) { out.write(line.toUtf8() + "\r\n"); };
    put(QStringList{report::CsvText(QStringLiteral("Фамилия")), report::CsvText(QStringLiteral("Имя")),
                    report::CsvText(QStringLiteral("Оценка"))}
            .join(QLatin1Char(';')));
    for (const Line &line : lines)
        put(QStringList{report::CsvText(line.name.surname), report::CsvText(line.name.name),
                        QString::number(line.grade)}
                .join(QLatin1Char(';')));
}

} // namespace teacher
