// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "settings.h"

#include <QFile>
#include <QFileInfo>

namespace results {

namespace {

// Finds the machine-wide settings file, reads it whole and turns its text into a Settings value,
// or into nothing plus a one-line reason. ReadSettingsFile checks size and encoding before it
// hands the bytes to ParseSettings, which starts from the defaults and overwrites them key by key.
// The path comes from FindSettingsFile, whose empty result the caller has to tell from a real one.
// The parsed thresholds then drive GradeScale::Grade, which relies on the descending order that
// ParseSettings enforces.
constexpr char kRelativePath[] = "schooltests/schooltests.conf";
// A settings file is a few lines; anything far larger is not one.
constexpr qint64 kLargestFile = 64 * 1024;

// Case is ignored. An unknown word gives nullopt rather than false, so the caller can reject a
// misspelling instead of switching the option off.
std::optional<bool> ReadBool(const QString &value)
{
    const QString lower = value.toLower();
    if (lower == u"true" || lower == u"yes" || lower == u"on" || lower == u"1")
        return true;
    if (lower == u"false" || lower == u"no" || lower == u"off" || lower == u"0")
        return false;
    return std::nullopt;
}

} // namespace

// Tries the thresholds from the highest down and takes the first one met, so lowest must not
// ascend. With the default scale, 13 of 20 gives 1300 >= 65 * 20 and so a 4. The products are
// 64-bit so that large counts cannot overflow; an empty test gets a 2.
int GradeScale::Grade(int right, int total) const
{
    if (total <= 0)
        return 2;
    // Whole per cent, compared without rounding: 64.9 % is not 65 %.
    for (int i = 0; i < 3; ++i)
        if (static_cast<qint64>(right) * 100 >=
            static_cast<qint64>(lowest[static_cast<std::size_t>(i)]) * total)
            return 5 - i;
    return 2;
}

QString FindSettingsFile()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    // Earlier directories win, and existence alone decides: a file that exists but cannot be read
    // is still returned, and later directories are not tried.
    for (const QString &dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString path = dir + QLatin1Char('/') + QLatin1StringView(kRelativePath);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

std::optional<Settings> ParseSettings(QByteArrayView text, const QString &origin, QString *why)
{
    Settings settings;
    // Returns nullopt itself so that a caller can report and leave in one statement; why may be
    // null.
    const auto fail = [&](int line, const QString &what) {
        if (why)
            *why = QStringLiteral("%1:%2: %3").arg(origin).arg(line).arg(what);
        return std::nullopt;
    };
    QString section;
    int number = 0;
    const QString all = QString::fromUtf8(text);
    // Trimming each piece also drops the carriage return of a CRLF line end.
    for (const QString &raw : all.split(QLatin1Char('\n'))) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return fail(number, QStringLiteral("a section header lacks its \"]\""));
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            // The section is only checked, never tied to a key: both names accept the same keys,
            // and keys before any header are accepted too.
            if (section != u"schooltests" && section != u"general")
                return fail(number, QStringLiteral("unknown section [%1]").arg(section));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Catches both a missing '=' (-1) and an empty key (0).
        if (equals <= 0)
            return fail(number, QStringLiteral("expected key = value"));
        const QString key = line.left(equals).trimmed().toLower();
        QString value = line.mid(equals + 1);
        // A comment may follow a value: '#' after a blank begins it, so that
        // a folder named "room#2" still reads whole.
        for (qsizetype at = 1; at < value.size(); ++at)
            if (value[at] == u'#' && (value[at - 1] == u' ' || value[at - 1] == u'\t')) {
                value.truncate(at);
                break;
            }
        value = value.trimmed();
        if (key == u"journal") {
            if (value.isEmpty())
                return fail(number, QStringLiteral("journal needs a folder or off"));
            // A repeated key simply overwrites the earlier value, here as for the other keys.
            settings.journal = value == u"off" ? QString() : value;
        } else if (key == u"ask_name") {
            const std::optional<bool> flag = ReadBool(value);
            if (!flag)
                return fail(number, QStringLiteral("ask_name must be true or false, not \"%1\"").arg(value));
            settings.askName = *flag;
        } else if (key == u"grade5" || key == u"grade4" || key == u"grade3") {
            bool isNumber = false;
            // Accepts "85", "85%" and "85 %"; a fraction or an empty value leaves isNumber false.
            const int percent = value.endsWith(QLatin1Char('%')) ? value.chopped(1).trimmed().toInt(&isNumber)
                                                                 : value.toInt(&isNumber);
            if (!isNumber || percent < 0 || percent > 100)
                return fail(number,
                            QStringLiteral("%1 must be a share from 0 to 100, not \"%2\"").arg(key, value));
            // The key's last digit picks the slot: grade5 goes to 0, grade4 to 1, grade3 to 2.
            settings.grades.lowest[static_cast<std::size_t>(5 - key.back().digitValue())] = percent;
        } else {
            return fail(number, QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    // Checked only after the last line, because the keys may come in any order and missing ones
    // keep their defaults: grade4 = 90 alone fails against the default 85 for a 5.
    const auto &lowest = settings.grades.lowest;
    if (!(lowest[0] >= lowest[1] && lowest[1] >= lowest[2]))
        return fail(number, QStringLiteral("grade5 >= grade4 >= grade3 does not hold (%1, %2, %3)")
                                .arg(lowest[0])
                                .arg(lowest[1])
                                .arg(lowest[2]));
    return settings;
}

std::optional<Settings> ReadSettingsFile(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte beyond the limit is asked for, so a file of exactly the limit passes while a larger
    // one shows itself without being read whole.
    const QByteArray text = file.read(kLargestFile + 1);
    // An empty file also reads as no bytes and is valid, so only the error state tells a failed
    // read from it.
    if (file.error() != QFileDevice::NoError) {
        if (why)
            *why = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (text.size() > kLargestFile) {
        if (why)
            *why = QStringLiteral("%1: larger than a settings file can be").arg(path);
        return std::nullopt;
    }
    // Decoding replaces malformed bytes with U+FFFD, so bad input does not come back as the same
    // bytes.
    if (QString::fromUtf8(text).toUtf8() != text) {
        if (why)
            *why = QStringLiteral("%1: not UTF-8 text").arg(path);
        return std::nullopt;
    }
    return ParseSettings(text, path, why);
}

} // namespace results
