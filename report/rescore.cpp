// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "rescore.h"

#include "checks.h"
#include "items.h"
#include "scoring.h"

#include <QFileInfo>
#include <QHash>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

namespace report {

namespace {

// The items as texts, made once: years of records compare against them.
using ItemTexts = std::vector<std::vector<QString>>;

ItemTexts Texts(std::span<const items::Items> items)
{
    ItemTexts texts;
    for (const items::Items group : items) {
        std::vector<QString> &out = texts.emplace_back();
        for (const char *item : group)
            out.push_back(QString::fromUtf8(item));
    }
    return texts;
}

const ItemTexts &AlgotestTexts()
{
    static const ItemTexts texts = Texts(items::Algotest());
    return texts;
}

const ItemTexts &LogictestTexts()
{
    static const ItemTexts texts = Texts(items::Logictest());
    return texts;
}

// The program's verdict on a typed answer, remembered: judging goes through
// the code page and Unicode normalisation, and a school's pupils type the
// same few answers again and again. A question whose answers are nearly all
// different stops remembering new ones, so that memory stays bounded.
bool TypedIsRight(std::size_t slot, const QString &typed)
{
    constexpr qsizetype kRemembered = 4096;
    static std::array<QHash<QString, bool>, logic::kQuestionCount> verdicts;
    QHash<QString, bool> &known = verdicts[slot];
    if (const auto found = known.constFind(typed); found != known.constEnd())
        return *found;
    const bool right = logic::IsRight(logic::QuestionTable[slot], typed);
    if (known.size() < kRemembered)
        known.insert(typed, right);
    return right;
}

// The index of the chosen item's text among the group's items: -1 for none
// chosen, -2 for a text that is none of them.
int ItemIndex(const std::optional<QString> &answer, const std::vector<QString> &items)
{
    if (!answer)
        return -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (*answer == items[i])
            return static_cast<int>(i);
    return -2;
}

// The answers by slot, found by the number each question carries on screen;
// false when a number is outside the key or given twice.
template <std::size_t N, typename SlotOf>
bool BySlot(const results::Record &record, std::array<const results::QuestionAnswer *, N> &answersBySlot,
            const SlotOf &slotOf)
{
    answersBySlot.fill(nullptr);
    bool good = true;
    for (const results::QuestionAnswer &answer : record.answers) {
        const int slot = slotOf(answer.number);
        if (slot < 0 || slot >= static_cast<int>(N) || answersBySlot[std::size_t(slot)]) {
            good = false;
            continue;
        }
        answersBySlot[std::size_t(slot)] = &answer;
    }
    return good;
}

int RescoreAlgotest(const results::Record &record, bool &agrees)
{
    std::array<const results::QuestionAnswer *, algo::kQuestionCount> answersBySlot;
    // Form7 shows its two questions in the other order than the key holds them.
    const auto slotOf = [](int number) {
        const auto row =
            std::find_if(algo::QuestionTable.begin(), algo::QuestionTable.end(),
                         [number](const algo::Question &question) { return question.number == number; });
        return row == algo::QuestionTable.end() ? -1 : static_cast<int>(row - algo::QuestionTable.begin());
    };
    agrees = BySlot(record, answersBySlot, slotOf) && record.total == algo::kQuestionCount;
    const ItemTexts &items = AlgotestTexts();
    algo::Selections selections;
    selections.fill(-1);
    for (std::size_t slot = 0; slot < answersBySlot.size(); ++slot) {
        if (!answersBySlot[slot])
            continue;
        const int index = ItemIndex(answersBySlot[slot]->answer, items[slot]);
        if (index == -2)
            agrees = false;
        selections[slot] = index;
    }
    const algo::TallyResult tally = algo::Tally(selections);
    for (std::size_t slot = 0; slot < answersBySlot.size(); ++slot) {
        const bool right = selections[slot] == algo::QuestionTable[slot].correctItem;
        if (answersBySlot[slot] && answersBySlot[slot]->right && *answersBySlot[slot]->right != right)
            agrees = false;
    }
    if (tally.correctCount != record.right)
        agrees = false;
    return tally.correctCount;
}

int RescoreLogictest(const results::Record &record, bool &agrees)
{
    std::array<const results::QuestionAnswer *, logic::kQuestionCount> answersBySlot;
    agrees = BySlot(record, answersBySlot, [](int number) { return number - 1; }) &&
             record.total == logic::kQuestionCount;
    const ItemTexts &items = LogictestTexts();
    logic::Score score;
    for (std::size_t slot = 0; slot < answersBySlot.size(); ++slot) {
        const results::QuestionAnswer *answer = answersBySlot[slot];
        // The program judges a question when its window's button is
        // pressed; a question never judged has no verdict, and counts
        // neither way.
        if (!answer || !answer->right)
            continue;
        const logic::Question &question = logic::QuestionTable[slot];
        bool right = false;
        if (question.correctItem >= 0) {
            const int index = ItemIndex(answer->answer, items[slot]);
            if (index == -2)
                agrees = false;
            right = logic::IsRight(question, index);
        } else {
            right = TypedIsRight(slot, answer->answer.value_or(QString()));
        }
        score.Record(static_cast<int>(slot), right);
        if (*answer->right != right)
            agrees = false;
    }
    if (score.CorrectCount() != record.right)
        agrees = false;
    return score.CorrectCount();
}

} // namespace

std::optional<int> Rescore(const results::Record &record, bool *agrees)
{
    bool same = false;
    std::optional<int> rescored;
    if (record.program == u"algotest")
        rescored = RescoreAlgotest(record, same);
    else if (record.program == u"logictest")
        rescored = RescoreLogictest(record, same);
    if (agrees)
        *agrees = rescored && same;
    return rescored;
}

const QString &RecordChecks::OwnerName(qint64 uid)
{
    const auto found = m_owners.find(uid);
    if (found != m_owners.end())
        return found->second;
    QString name;
    passwd entry{};
    passwd *result = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_name)
        name = QString::fromLocal8Bit(result->pw_name);
    return m_owners.emplace(uid, name).first->second;
}

RecordChecks::Result RecordChecks::Check(const results::Record &record, const results::SourceFile &file)
{
    Result result;
    bool agrees = false;
    result.rescored = Rescore(record, &agrees);
    if (!agrees)
        result.marks |= kMarkScore;

    // The helper names an attempt's file <seat>_<attempt>.jsonl; the older
    // writer appended a seat's records to <seat>.jsonl.
    if (!file.path.isEmpty()) {
        if (file.path != m_path) {
            m_path = file.path;
            m_name = QFileInfo(file.path).completeBaseName();
        }
        const QString seat = record.seat.value_or(QString());
        const bool named =
            m_name == seat ||
            (m_name.size() == seat.size() + 1 + record.attempt.size() && m_name.startsWith(seat) &&
             m_name[seat.size()] == QLatin1Char('_') && m_name.endsWith(record.attempt));
        if (seat.isEmpty() || !named)
            result.marks |= kMarkSeat;
    }

    // In a folder closed to pupils the helper alone writes, and stamps the
    // account itself; a record it could not deliver at once is delivered
    // by the next pupil's helper at that seat, whose account then owns the
    // file. Anywhere else the file's owner is the one who wrote it, and a
    // record's claim to come from the helper proves nothing.
    const bool byHelper =
        record.writer.value_or(QString()) == u"helper" && (file.path.isEmpty() || file.closedFolder);
    if (file.owner >= 0 && !byHelper) {
        const QString &owner = OwnerName(file.owner);
        if ((!owner.isEmpty() && record.account.value_or(QString()) != owner) ||
            (record.uid && *record.uid != file.owner))
            result.marks |= kMarkAccount;
    }

    if (!byHelper)
        result.marks |= kMarkWriter;
    return result;
}

QString MarkText(std::uint8_t marks, std::optional<int> rescored)
{
    // Made once per kind: a journal of years has few kinds of marks and
    // hundreds of thousands of rows that show them, twice in a table.
    static QHash<int, QString> made;
    const int key = marks | (rescored ? (std::clamp(*rescored, 0, 0xffff) + 1) << 8 : 0);
    if (const auto found = made.constFind(key); found != made.constEnd())
        return *found;
    QStringList parts;
    if (marks & kMarkScore)
        parts << (rescored ? QStringLiteral("по ответам %1").arg(*rescored)
                           : QStringLiteral("тест неизвестен"));
    if (marks & kMarkSeat)
        parts << QStringLiteral("чужой файл");
    if (marks & kMarkAccount)
        parts << QStringLiteral("не владелец файла");
    if (marks & kMarkWriter)
        parts << QStringLiteral("без помощника");
    return *made.insert(key, parts.join(QStringLiteral(", ")));
}

} // namespace report
