// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "attemptsmodel.h"

#include "output.h"
#include "rescore.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace teacher {

namespace {

// Table model over a journal of attempts, each known by its index there. m_shown lists the indexes
// the filter takes, in sorted order, and m_keys holds one number per attempt, shown or not, by
// which Less compares. Add brings in records in a fixed order: journal, text ranks, keys, filter,
// then rows, as each step reads what the earlier ones made. SetFilter and Clear reset the model,
// while sorting goes through Reorder, so that persistent indexes follow their attempts.
constexpr qint64 kSecondsPerDay = 86400;

// When the attempt's result was pressed, in the seat's own offset.
QDateTime Pressed(const report::AttemptKeys &keys)
{
    return QDateTime::fromSecsSinceEpoch(keys.pressed, Qt::OffsetFromUTC, keys.offsetSeconds);
}

// Numeric mode puts class "9" before "10". The locale is fixed, so the order does not hang on the
// language of the computer.
QCollator RussianCollator()
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setNumericMode(true);
    return collator;
}

// The day as the seat saw it, counted like QDate::toJulianDay.
qint64 LocalDay(const report::AttemptKeys &keys)
{
    const qint64 local = keys.pressed + keys.offsetSeconds;
    // Floor division: times before 1970 do not reach here, but a negative
    // offset on the epoch's day would.
    const qint64 days =
        local >= 0 ? local / kSecondsPerDay : -((-local + kSecondsPerDay - 1) / kSecondsPerDay);
    // A local time of -1 gives -((1 + 86399) / 86400) = -1, the last day of 1969; 86399 gives 0
    // and 86400 gives 1. Adding the Julian day of the epoch makes the result comparable with
    // m_fromDay and m_untilDay.
    return QDate(1970, 1, 1).toJulianDay() + days;
}

} // namespace

// Texts in collation order, kept as their pool grows: a text's rank is its
// place in that order, so that comparing two is comparing two numbers. A
// new text is placed by a binary search among those known, and the ranks
// of the texts already known keep their order, so a sorted table stays
// sorted.
class AttemptsModel::Ranks final {
public:
    // True when texts were added.
    bool Update(std::uint32_t count, const std::function<QStringView(std::uint32_t)> &text,
                const QCollator &collator)
    {
        // Ids run without gaps, so those from known to count - 1 are the new ones. A pool that
        // shrank or was replaced is not noticed here: it needs a new Ranks, as Clear makes.
        const auto known = static_cast<std::uint32_t>(m_rank.size());
        if (count <= known)
            return false;
        // Two texts the collator holds equal are put in order by id, so each id has a place of its
        // own.
        const auto less = [&](std::uint32_t a, std::uint32_t b) {
            const int order = collator.compare(text(a), text(b));
            return order != 0 ? order < 0 : a < b;
        };
        std::vector<std::uint32_t> added(count - known);
        std::iota(added.begin(), added.end(), known);
        std::sort(added.begin(), added.end(), less);
        std::vector<std::uint32_t> merged;
        merged.reserve(count);
        // With 0 and 1 sorted as "А", "В" and id 2 "Б" added, the search stops before 1 and merged
        // becomes 0, 2, 1. The next search may start at from, because added is sorted too and a
        // later text cannot belong further up.
        auto from = m_sorted.begin();
        for (const std::uint32_t id : added) {
            const auto place = std::upper_bound(from, m_sorted.end(), id, less);
            merged.insert(merged.end(), from, place);
            merged.push_back(id);
            from = place;
        }
        merged.insert(merged.end(), from, m_sorted.end());
        m_sorted = std::move(merged);
        // m_rank is the inverse of m_sorted. It is written anew in full, since one inserted text
        // shifts the places of those after it: in the example id 1 goes from rank 1 to 2.
        m_rank.resize(count);
        for (std::uint32_t place = 0; place < count; ++place)
            m_rank[m_sorted[place]] = place;
        return true;
    }
    // Unchecked: the id must lie below the count given to the last Update.
    std::uint32_t Rank(std::uint32_t id) const { return m_rank[id]; }
    const std::vector<std::uint32_t> &Sorted() const { return m_sorted; }

private:
    std::vector<std::uint32_t> m_sorted;
    std::vector<std::uint32_t> m_rank;
};

AttemptsModel::AttemptsModel(QObject *parent)
    : QAbstractTableModel(parent), m_pooledRanks(std::make_unique<Ranks>()),
      m_classRanks(std::make_unique<Ranks>()), m_testRanks(std::make_unique<Ranks>())
{
    // Gives a rank to texts a fresh journal may already hold, before a key asks for one.
    UpdateRanks();
    ResolveFilter();
}

// Defined here, after Ranks, because unique_ptr needs the complete type to delete it.
AttemptsModel::~AttemptsModel() = default;

int AttemptsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a cell has no rows below it.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int AttemptsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QString AttemptsModel::MarksShort(std::uint8_t marks) const
{
    QStringList parts;
    if (marks & report::kMarkScore)
        parts << tr("score");
    if (marks & report::kMarkSeat)
        parts << tr("seat");
    if (marks & report::kMarkAccount)
        parts << tr("owner");
    if (marks & report::kMarkWriter)
        parts << tr("no helper");
    return parts.join(QStringLiteral(", "));
}

// A screen reader reads a table's row cell by cell, without the columns'
// names (Orca does so on the arrow keys up and down): each cell says its
// column's name itself, then its text as a voice reads it best, with no sign
// a voice would name.
QString AttemptsModel::SpokenCell(const QModelIndex &index) const
{
    // Relies on a checked index; data() tests the bounds before it calls this.
    const report::AttemptKeys keys = m_journal.Keys(m_shown[static_cast<std::size_t>(index.row())]);
    const QString column = headerData(index.column(), Qt::Horizontal).toString();
    QString value;
    switch (static_cast<Column>(index.column())) {
    case kTime:
        value = QLocale().toString(Pressed(keys), QStringLiteral("d MMMM yyyy, H:mm"));
        break;
    case kScore:
        value = tr("%1 of %2").arg(keys.right).arg(keys.total);
        break;
    default:
        // Asks for the display text and not the accessible one, which would lead straight back
        // here.
        value = data(index, Qt::DisplayRole).toString();
        break;
    }
    // Seven right of ten is read as "Score 7 of 10", and an empty cell as its column's name with
    // "none".
    return tr("%1 %2").arg(column, value.isEmpty() ? tr("none") : value);
}

QVariant AttemptsModel::data(const QModelIndex &index, int role) const
{
    // m_shown is read without a check below, so a stale or foreign row has to stop here.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() < 0 ||
        index.column() >= kColumnCount)
        return {};
    const std::size_t attempt = m_shown[static_cast<std::size_t>(index.row())];
    // The journal's index, not the row: it still names the same attempt after a sort or a new
    // filter.
    if (role == kAttemptRole)
        return QVariant::fromValue(static_cast<qulonglong>(attempt));
    const report::AttemptKeys keys = m_journal.Keys(attempt);
    if (role == Qt::ToolTipRole) {
        if (index.column() == kMarks && keys.marks != 0)
            return report::MarkText(keys.marks, keys.rescored);
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case kScore:
        case kGrade:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    if (role == Qt::AccessibleTextRole)
        return SpokenCell(index);
    if (role != Qt::DisplayRole)
        return {};
    switch (static_cast<Column>(index.column())) {
    case kTime:
        return report::ShownTime(Pressed(keys));
    case kSeat:
        return m_journal.PooledText(keys.seat).toString();
    case kName:
        return m_journal.PooledText(keys.name).toString();
    case kClass:
        return m_journal.ClassText(keys.pupilClass).toString();
    case kTest:
        return m_journal.ProgramName(keys.program);
    case kScore:
        return QStringLiteral("%1 / %2").arg(keys.right).arg(keys.total);
    case kGrade:
        return m_grades.Grade(keys.right, keys.total);
    case kWrong:
        // The text of the wrong questions is not among the keys, so this column asks the journal
        // for the whole attempt.
        return m_journal.Attempt(attempt).wrong;
    case kMarks:
        return MarksShort(keys.marks);
    case kColumnCount:
        break;
    }
    return {};
}

QVariant AttemptsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // In the order of the columns.
    static const char *const kHeaders[kColumnCount] = {
        QT_TR_NOOP("Time"),  QT_TR_NOOP("Seat"),  QT_TR_NOOP("Name"),  QT_TR_NOOP("Class"),
        QT_TR_NOOP("Test"),  QT_TR_NOOP("Score"), QT_TR_NOOP("Grade"), QT_TR_NOOP("Wrong questions"),
        QT_TR_NOOP("Marks"),
    };
    if (section < 0 || section >= kColumnCount)
        return {};
    // The literals are only marked for translation above and translated at each call, so the
    // language in use at the time counts.
    return tr(kHeaders[section]);
}

void AttemptsModel::UpdateRanks()
{
    const QCollator collator = RussianCollator();
    // The result is not needed: pooled texts are seats and names, while choicesChanged is about
    // tests and classes.
    m_pooledRanks->Update(
        m_journal.PooledTextCount(), [this](std::uint32_t id) { return m_journal.PooledText(id); }, collator);
    const bool classes = m_classRanks->Update(
        m_journal.ClassCount(), [this](std::uint32_t id) { return m_journal.ClassText(id); }, collator);
    const bool tests = m_testRanks->Update(
        static_cast<std::uint32_t>(m_journal.ProgramCount()),
        [this](std::uint32_t id) { return QStringView(m_journal.ProgramName(id)); }, collator);
    if (classes || tests)
        emit choicesChanged();
}

// Turns the sort column's value into a number whose order is the order of the rows. Text columns
// read the ranks, so UpdateRanks must have seen the attempt's texts first; the grade depends on
// m_grades, so a new scale needs new keys.
std::uint64_t AttemptsModel::Key(std::size_t attempt) const
{
    const report::AttemptKeys keys = m_journal.Keys(attempt);
    switch (m_sortColumn) {
    case kTime:
        return static_cast<std::uint64_t>(keys.pressed);
    case kSeat:
        return m_pooledRanks->Rank(keys.seat);
    case kName:
        return m_pooledRanks->Rank(keys.name);
    case kClass:
        return m_classRanks->Rank(keys.pupilClass);
    case kTest:
        return m_testRanks->Rank(keys.program);
    case kScore: {
        // The share right, fine enough to tell apart any two shares of
        // tests up to 255 questions, then the count right.
        const std::uint64_t share =
            keys.total > 0 ? std::uint64_t(keys.right) * 0x10000u / std::uint64_t(keys.total) : 0;
        // 7 of 10 gives 7 * 65536 / 10 = 45875 in the upper bits and 7 in the lower 16. 14 of 20
        // has the same share and comes after it by the count. A test of no questions has share 0.
        return share << 16 | std::uint64_t(keys.right);
    }
    case kGrade:
        return static_cast<std::uint64_t>(m_grades.Grade(keys.right, keys.total));
    case kWrong:
        // How many, not which: the teacher looks for who went wrong most.
        return std::uint64_t(std::popcount(keys.wrong));
    // Marks take the upper bits, so equal marks stand together. One is added to the rescored
    // count, so that a count of 0 differs from having none.
    case kMarks:
        // The score by the key tells marked records apart, and only those.
        return std::uint64_t(keys.marks) << 16 |
               std::uint64_t((keys.marks & report::kMarkScore) && keys.rescored ? *keys.rescored + 1 : 0);
    default:
        return 0;
    }
}

// Equal keys fall back to the journal's index, ascending in both sort orders. No two attempts are
// then equal, so sorting a part and merging it gives the same rows as sorting all.
bool AttemptsModel::Less(std::size_t a, std::size_t b) const
{
    const std::uint64_t left = m_keys[a];
    const std::uint64_t right = m_keys[b];
    if (left != right)
        return m_sortOrder == Qt::AscendingOrder ? left < right : left > right;
    return a < b;
}

// Makes the keys from the given attempt to the end and keeps the earlier ones; 0 makes all again.
// It also grows m_keys to the journal's size, which Less and Replace count on.
void AttemptsModel::MakeKeys(std::size_t from)
{
    const auto count = static_cast<std::size_t>(m_journal.AttemptCount());
    m_keys.resize(count);
    for (std::size_t attempt = from; attempt < count; ++attempt)
        m_keys[attempt] = Key(attempt);
}

// Turns the filter's texts into ids, so that Accepts compares numbers. -1 means no condition and
// -2 a text the journal does not know yet; no id is negative, so -2 refuses all attempts. It must
// run after m_filter or the journal is replaced.
void AttemptsModel::ResolveFilter()
{
    m_filterTest = -1;
    if (!m_filter.test.isEmpty()) {
        m_filterTest = -2;
        for (std::size_t program = 0; program < m_journal.ProgramCount(); ++program)
            if (m_journal.ProgramName(program) == m_filter.test)
                m_filterTest = static_cast<qint64>(program);
    }
    m_filterClass = -1;
    // A class that is set but empty is a condition too, unlike an empty test, which means no
    // condition.
    if (m_filter.pupilClass) {
        m_filterClass = -2;
        for (std::uint32_t id = 0; id < m_journal.ClassCount(); ++id)
            if (m_journal.ClassText(id) == *m_filter.pupilClass)
                m_filterClass = id;
    }
    // A missing date becomes the furthest possible day; with both missing, Accepts skips working
    // out the day.
    m_fromDay = m_filter.from.isValid() ? m_filter.from.toJulianDay() : std::numeric_limits<qint64>::min();
    m_untilDay = m_filter.until.isValid() ? m_filter.until.toJulianDay() : std::numeric_limits<qint64>::max();
    // One entry per pooled text: -1 not looked at yet, 0 no match, 1 match. The entries hold for
    // one name filter, so they are all thrown away here.
    m_nameMatches.assign(m_journal.PooledTextCount(), -1);
}

bool AttemptsModel::Accepts(std::size_t attempt) const
{
    const report::AttemptKeys keys = m_journal.Keys(attempt);
    if (m_filterTest != -1 && m_filterTest != static_cast<qint64>(keys.program))
        return false;
    if (m_filterClass != -1 && m_filterClass != static_cast<qint64>(keys.pupilClass))
        return false;
    if (m_fromDay != std::numeric_limits<qint64>::min() || m_untilDay != std::numeric_limits<qint64>::max()) {
        const qint64 day = LocalDay(keys);
        if (day < m_fromDay || day > m_untilDay)
            return false;
    }
    if (!m_filter.name.isEmpty()) {
        // Names may have joined the pool since ResolveFilter ran; they come in as -1, and the
        // known results stay.
        if (keys.name >= m_nameMatches.size())
            m_nameMatches.resize(m_journal.PooledTextCount(), -1);
        std::int8_t &match = m_nameMatches[keys.name];
        // A name is searched once, however many attempts carry it.
        if (match < 0)
            match = m_journal.PooledText(keys.name).contains(m_filter.name, Qt::CaseInsensitive) ? 1 : 0;
        if (match == 0)
            return false;
    }
    return true;
}

void AttemptsModel::SortShown()
{
    std::sort(m_shown.begin(), m_shown.end(), [this](std::size_t a, std::size_t b) { return Less(a, b); });
}

void AttemptsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumnCount)
        return;
    // Keys do not depend on the direction, so turning the order round needs a new sort but no new
    // keys.
    const bool keysChange = column != m_sortColumn;
    Reorder([&] {
        m_sortColumn = column;
        m_sortOrder = order;
        if (keysChange)
            MakeKeys(0);
        SortShown();
    });
}

// Runs a change that rearranges m_shown and moves the persistent indexes, such as a view's
// selection, along with their attempts. The change must keep the same attempts in m_shown, since a
// layout change may not alter the number of rows.
void AttemptsModel::Reorder(const std::function<void()> &change)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal, because views may make persistent indexes in answer to it, and before
    // the change, while the rows still point at the old places.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> attempts;
    attempts.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex &kept : before)
        attempts.push_back(m_shown[static_cast<std::size_t>(kept.row())]);
    change();
    if (!before.isEmpty()) {
        std::unordered_map<std::size_t, int> rows;
        rows.reserve(attempts.size());
        // Cells of one row share an entry. -1 stays for an attempt not found again, whose index
        // then becomes invalid.
        for (const std::size_t attempt : attempts)
            rows.emplace(attempt, -1);
        // One pass over the rows serves all the kept indexes, instead of a search for each.
        for (std::size_t row = 0; row < m_shown.size(); ++row)
            if (const auto found = rows.find(m_shown[row]); found != rows.end())
                found->second = static_cast<int>(row);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const int row = rows[attempts[static_cast<std::size_t>(i)]];
            after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void AttemptsModel::SetFilter(const AttemptFilter &filter)
{
    if (filter == m_filter)
        return;
    // The rows shown change in number: a reset, as a new filter shows
    // another table; the selection of a row that stays is kept all the same.
    beginResetModel();
    m_filter = filter;
    // Needs the new m_filter, and Accepts below needs its ids.
    ResolveFilter();
    m_shown.clear();
    const auto count = static_cast<std::size_t>(m_journal.AttemptCount());
    for (std::size_t attempt = 0; attempt < count; ++attempt)
        if (Accepts(attempt))
            m_shown.push_back(attempt);
    // The keys cover hidden attempts as well, so a new filter needs no new keys.
    SortShown();
    endResetModel();
}

void AttemptsModel::SetGrades(const results::GradeScale &grades)
{
    if (grades == m_grades)
        return;
    m_grades = grades;
    if (m_sortColumn == kGrade) {
        // sort() makes keys only when the column changes, so those of the new scale have to be
        // made here first.
        MakeKeys(0);
        sort(m_sortColumn, m_sortOrder);
    }
    // Sent after the sort, when the rows are in their final places.
    if (!m_shown.empty())
        emit dataChanged(index(0, kGrade), index(rowCount() - 1, kGrade));
}

void AttemptsModel::Add(std::vector<CheckedRecord> records)
{
    if (records.empty())
        return;
    const auto before = static_cast<std::size_t>(m_journal.AttemptCount());
    // Attempts shown before whose later press came now.
    std::vector<std::size_t> changed;
    // An attempt that is new in this batch is left out even if it was pressed twice in it: the
    // loop over the added ones below takes it in its last state.
    for (const CheckedRecord &record : records)
        if (const auto attempt = m_journal.Add(record.record, record.marks, record.rescored);
            attempt && *attempt < before)
            changed.push_back(*attempt);
    // Several presses of one attempt list it several times. Replace needs the list sorted by index
    // and without repeats, as it searches it by halves.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    const auto after = static_cast<std::size_t>(m_journal.AttemptCount());
    const report::MarkCounts marks = m_journal.Marks();

    // A new text moves the ranks of the texts after it: the keys of a
    // column of texts are made again, in the same order as before.
    const std::uint32_t pooled = m_journal.PooledTextCount();
    const std::uint32_t classes = m_journal.ClassCount();
    const auto tests = static_cast<std::uint32_t>(m_journal.ProgramCount());
    // Has to come before MakeKeys, which looks up the ranks of the new texts.
    UpdateRanks();
    const bool textKeys =
        m_sortColumn == kSeat || m_sortColumn == kName || m_sortColumn == kClass || m_sortColumn == kTest;
    const bool ranksMoved = pooled != m_seenPooled || classes != m_seenClasses || tests != m_seenTests;
    m_seenPooled = pooled;
    m_seenClasses = classes;
    m_seenTests = tests;
    // When no rank moved, the keys of the old attempts still hold, apart from the changed ones,
    // which Replace makes again.
    MakeKeys(textKeys && ranksMoved ? 0 : before);
    // A filter for a test or class not met before may name one now; only
    // the attempts just added can be of it.
    if ((m_filterTest == -2 || m_filterClass == -2) && ranksMoved)
        ResolveFilter();

    std::vector<std::size_t> added;
    // Runs before the insertions, as it may remove and move rows. Through added it hands back old
    // attempts that the filter takes only now.
    if (!changed.empty())
        Replace(changed, added);
    for (std::size_t attempt = before; attempt < after; ++attempt)
        if (Accepts(attempt))
            added.push_back(attempt);
    if (!added.empty()) {
        std::sort(added.begin(), added.end(), [this](std::size_t a, std::size_t b) { return Less(a, b); });
        const auto first = static_cast<int>(m_shown.size());
        // With keys 5 and 6 shown in ascending order, 7 and 8 go to the end, 3 and 4 to the front,
        // and 4 and 7 have to be merged. The first two cases are plain insertions and spare the
        // Reorder.
        if (m_shown.empty() || !Less(added.front(), m_shown.back())) {
            beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
            m_shown.insert(m_shown.end(), added.begin(), added.end());
            endInsertRows();
        } else if (!Less(m_shown.front(), added.back())) {
            beginInsertRows({}, 0, static_cast<int>(added.size()) - 1);
            m_shown.insert(m_shown.begin(), added.begin(), added.end());
            endInsertRows();
        } else {
            // Inserted at the end, then merged into their places as a
            // change of layout, which keeps the view's selection.
            beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
            m_shown.insert(m_shown.end(), added.begin(), added.end());
            endInsertRows();
            Reorder([&] {
                // Both parts are already sorted by Less, the old rows up to first and the added
                // ones after it, as the merge requires.
                std::inplace_merge(m_shown.begin(), m_shown.begin() + first, m_shown.end(),
                                   [this](std::size_t a, std::size_t b) { return Less(a, b); });
            });
        }
    }
    // A later press leaves the number of attempts as it was but may bring a marked record, so both
    // are compared.
    if (marks.records != m_seenMarks || after != before) {
        m_seenMarks = marks.records;
        emit countsChanged();
    }
}

// Brings attempts up to date after a later press: makes their keys, then moves, removes or hands
// back each one according to the filter. changed must be sorted by index. From the new keys until
// Reorder has run, m_shown may be out of order by Less, so nothing in between may rely on that
// order.
void AttemptsModel::Replace(const std::vector<std::size_t> &changed, std::vector<std::size_t> &added)
{
    for (const std::size_t attempt : changed)
        m_keys[attempt] = Key(attempt);
    if (!m_shown.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    const auto isChanged = [&changed](std::size_t attempt) {
        return std::binary_search(changed.begin(), changed.end(), attempt);
    };
    std::vector<std::size_t> shown;
    std::vector<std::size_t> moved;
    std::vector<std::size_t> hidden;
    // Collected in one pass and sorted by index, so that asking whether an attempt was shown does
    // not scan the table each time.
    for (const std::size_t attempt : m_shown)
        if (isChanged(attempt))
            shown.push_back(attempt);
    std::sort(shown.begin(), shown.end());
    // Taken and shown moves, taken but not shown is added by the caller, shown but no longer taken
    // is hidden, and the rest needs nothing. As changed is ascending, moved comes out ascending
    // too, which the search in Reorder needs.
    for (const std::size_t attempt : changed) {
        const bool wasShown = std::binary_search(shown.begin(), shown.end(), attempt);
        if (Accepts(attempt))
            (wasShown ? moved : added).push_back(attempt);
        else if (wasShown)
            hidden.push_back(attempt);
    }
    // A row the filter no longer takes goes (seldom: a later press on
    // another day, say).
    for (const std::size_t attempt : hidden) {
        // Looked up afresh for each attempt, since every removal shifts the rows below it.
        const int row = RowOf(attempt);
        beginRemoveRows({}, row, row);
        m_shown.erase(m_shown.begin() + row);
        endRemoveRows();
    }
    if (moved.empty())
        return;
    // The others go where their new keys put them.
    Reorder([&] {
        // The rows that stay keep their order, so they are still sorted. With m_shown 4, 9, 2, 7
        // and 9 moving, 4, 2, 7 come first and one slot is left at the end for 9.
        const auto rest = std::remove_if(m_shown.begin(), m_shown.end(), [&moved](std::size_t attempt) {
            return std::binary_search(moved.begin(), moved.end(), attempt);
        });
        const auto first = rest - m_shown.begin();
        // Sorting by key must wait until remove_if is done, because its search needs moved in
        // order of index.
        std::sort(moved.begin(), moved.end(), [this](std::size_t a, std::size_t b) { return Less(a, b); });
        // Fills exactly the slots remove_if left over, whose old contents no longer count.
        std::copy(moved.begin(), moved.end(), rest);
        std::inplace_merge(m_shown.begin(), m_shown.begin() + first, m_shown.end(),
                           [this](std::size_t a, std::size_t b) { return Less(a, b); });
    });
}

// Empties the journal and all that was derived from it. The filter, the grade scale and the sort
// column stay as they were.
void AttemptsModel::Clear()
{
    beginResetModel();
    m_journal = report::Journal();
    m_shown.clear();
    m_keys.clear();
    // New objects, since Update would take the smaller pools for nothing new and keep the old
    // ranks.
    m_pooledRanks = std::make_unique<Ranks>();
    m_classRanks = std::make_unique<Ranks>();
    m_testRanks = std::make_unique<Ranks>();
    m_counts = {};
    m_seenPooled = m_seenClasses = m_seenTests = 0;
    m_seenMarks = 0;
    UpdateRanks();
    // The ids belonged to the old journal; a test or class still asked for waits as -2 until it
    // turns up again.
    ResolveFilter();
    endResetModel();
    // Sent whatever UpdateRanks found, because the lists of choices have become shorter.
    emit choicesChanged();
    emit countsChanged();
}

QStringList AttemptsModel::Tests() const
{
    QStringList tests;
    // Goes by rank, so the choices stand in collation order and not in the order the journal met
    // them.
    for (const std::uint32_t id : m_testRanks->Sorted())
        tests << m_journal.ProgramName(id);
    return tests;
}

QStringList AttemptsModel::Classes() const
{
    QStringList classes;
    // Id 0 has a rank like the others, as the keys need it, but is no choice in the list.
    for (const std::uint32_t id : m_classRanks->Sorted())
        if (id != 0)
            classes << m_journal.ClassText(id).toString();
    return classes;
}

// The row counts in the present order, so after a sort or a new filter the same number may mean
// another attempt.
report::AttemptLine AttemptsModel::Attempt(int row) const
{
    return m_journal.Attempt(AttemptIndex(row));
}

std::vector<report::AttemptAnswer> AttemptsModel::Answers(int row) const
{
    return m_journal.Answers(AttemptIndex(row));
}

// The lines come as the table shows them: filtered and in its order.
std::vector<report::AttemptLine> AttemptsModel::ShownAttempts() const
{
    std::vector<report::AttemptLine> lines;
    lines.reserve(m_shown.size());
    for (const std::size_t attempt : m_shown)
        lines.push_back(m_journal.Attempt(attempt));
    return lines;
}

// Scans from the top, because m_shown is in order of key and not of index. -1 means the filter
// hides the attempt.
int AttemptsModel::RowOf(std::size_t attempt) const
{
    const auto found = std::find(m_shown.begin(), m_shown.end(), attempt);
    return found == m_shown.end() ? -1 : static_cast<int>(found - m_shown.begin());
}

void AttemptsModel::SetReadCounts(const ReadCounts &counts)
{
    if (counts == m_counts)
        return;
    m_counts = counts;
    emit countsChanged();
}

} // namespace teacher
