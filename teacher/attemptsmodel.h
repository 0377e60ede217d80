// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "journal.h"
#include "settings.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The attempts of a journal folder as the teacher's table shows them. A
// school's years are a million attempts, so the model keeps no text per
// row: it owns the report's Journal and a vector of the attempts shown, in
// the order shown. Sorting compares numbers only: every distinct text
// (seat, name, class, test) gets a rank in Russian collation once, when it
// is first met. Attempts that arrive while the window is open are put in
// their places without resetting the view, so its selection and scroll
// stay where the teacher left them.
namespace teacher {

// What the table shows; empty or null fields take everything.
struct AttemptFilter {
    // A test's name, exactly.
    QString test;
    // nullopt: any class; an empty text: attempts without one.
    std::optional<QString> pupilClass;
    // Days in the seat's own time, both included.
    QDate from;
    QDate until;
    // A part of the name, in any case.
    QString name;

    bool operator==(const AttemptFilter &) const = default;
};

// A record read and checked (report::RecordChecks), ready to be added.
struct CheckedRecord {
    results::Record record;
    std::uint8_t marks = 0;
    std::optional<int> rescored;
};

// What reading the folder met, besides the records.
struct ReadCounts {
    qint64 files = 0;
    qint64 lines = 0;
    qint64 damaged = 0;
    qint64 refused = 0;

    bool operator==(const ReadCounts &) const = default;
};

class AttemptsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column : int {
        kTime,
        kSeat,
        kName,
        kClass,
        kTest,
        kScore,
        kGrade,
        kWrong,
        kMarks,
        kColumnCount,
    };
    // A row's attempt number (report::Journal::Attempt), for a view or a
    // test that wants the attempt rather than a text.
    static constexpr int kAttemptRole = Qt::UserRole + 1;

    explicit AttemptsModel(QObject *parent = nullptr);
    ~AttemptsModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Ties keep the order the attempts were first met in, whichever way.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

    // Adds records as the folder hands them over: new attempts are
    // inserted at their places, a later press of a known one changes its
    // row and moves it (or hides it, if the filter no longer takes it),
    // never resetting the view.
    void Add(std::vector<CheckedRecord> records);
    // Empties the model (another folder).
    void Clear();

    void SetGrades(const results::GradeScale &grades);
    const results::GradeScale &Grades() const { return m_grades; }
    // The rows shown are another set: the view is reset, the sort kept.
    void SetFilter(const AttemptFilter &filter);
    const AttemptFilter &Filter() const { return m_filter; }
    // For the filters' choices, in Russian order.
    QStringList Tests() const;
    // Without the empty one: attempts without a class are asked for by an
    // empty text (AttemptFilter::pupilClass).
    QStringList Classes() const;

    // The attempt shown on a row: its number in the journal, its line and
    // its answers.
    std::size_t AttemptIndex(int row) const { return m_shown[static_cast<std::size_t>(row)]; }
    report::AttemptLine Attempt(int row) const;
    std::vector<report::AttemptAnswer> Answers(int row) const;
    // The attempts shown, in the order shown (for CSV, printing, a class's
    // grades).
    const std::vector<std::size_t> &ShownIndices() const { return m_shown; }
    std::vector<report::AttemptLine> ShownAttempts() const;
    // The row an attempt is shown on; -1 when the filter hides it.
    int RowOf(std::size_t attempt) const;

    const report::Journal &Journal() const { return m_journal; }
    void SetReadCounts(const ReadCounts &counts);
    const ReadCounts &Counts() const { return m_counts; }
    const report::MarkCounts &Marks() const { return m_journal.Marks(); }

signals:
    // The lists of tests or classes grew.
    void choicesChanged();
    // Read counts or mark counts changed.
    void countsChanged();

private:
    // A rank per distinct text of a pool, kept up to date as the pool grows.
    class Ranks;

    bool Accepts(std::size_t attempt) const;
    // The sort column's key of an attempt, ascending; ties go by number.
    std::uint64_t Key(std::size_t attempt) const;
    void MakeKeys(std::size_t from);
    bool Less(std::size_t a, std::size_t b) const;
    void SortShown();
    void UpdateRanks();
    void ResolveFilter();
    // A change of the order shown: the view's persistent indexes (its
    // selection, its current row) go where their attempts are shown now.
    void Reorder(const std::function<void()> &change);
    // Attempts known before, changed by a later press: their rows move,
    // go, or (in added) come, as their new keys and the filter say.
    void Replace(const std::vector<std::size_t> &changed, std::vector<std::size_t> &added);
    QString MarksShort(std::uint8_t marks) const;
    QString SpokenCell(const QModelIndex &index) const;

    report::Journal m_journal;
    results::GradeScale m_grades;
    AttemptFilter m_filter;
    ReadCounts m_counts;
    int m_sortColumn = kTime;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    // Attempt numbers, in the order shown.
    std::vector<std::size_t> m_shown;
    // Per attempt, its key for the sort column.
    std::vector<std::uint64_t> m_keys;
    std::unique_ptr<Ranks> m_pooledRanks;
    std::unique_ptr<Ranks> m_classRanks;
    std::unique_ptr<Ranks> m_testRanks;
    // The pools' sizes the keys were made with.
    std::uint32_t m_seenPooled = 0;
    std::uint32_t m_seenClasses = 0;
    std::uint32_t m_seenTests = 0;
    qint64 m_seenMarks = 0;
    // The filter by numbers: -1 takes any, -2 none (a test or class not
    // met yet).
    qint64 m_filterTest = -1;
    qint64 m_filterClass = -1;
    qint64 m_fromDay = 0;
    qint64 m_untilDay = 0;
    // Per pooled text: whether the name filter takes it (-1: not yet
    // asked), so that each distinct name is searched once.
    mutable std::vector<std::int8_t> m_nameMatches;
};

} // namespace teacher
