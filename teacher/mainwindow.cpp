// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "mainwindow.h"

#include "analysispage.h"
#include "attemptdialog.h"
#include "classgrades.h"
#include "focusedviews.h"
#include "journalfolder.h"
#include "output.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace teacher {

namespace {

// Both names are passed here, so the same store opens whatever names the application was given. A
// QSettings cannot be copied: returning it straight from its constructor call works because C++17
// builds it in the caller's place, and a named local variable here would not compile.
QSettings TeacherSettings()
{
    return QSettings(QStringLiteral("schooltests"), QStringLiteral("schooltests-results"));
}

const QString kFolderKey = QStringLiteral("folder");

// A control as tests find it (object name) and as a screen reader says it.
template <class Widget> Widget *Named(Widget *widget, const char *object, const QString &accessible)
{
    // The widget comes back with its own type, so that making, naming and storing it fit in one
    // expression. The object name goes through QLatin1String and must keep to Latin-1, while the
    // accessible name is translated text.
    widget->setObjectName(QLatin1String(object));
    widget->setAccessibleName(accessible);
    return widget;
}

} // namespace

// The order of the steps matters. The model comes first, because the folder and the table are
// given it; the pages come before the actions that lead to them; and the slots that draw figures
// are connected only when every widget they write to exists.
MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("resultsWindow"));
    setWindowTitle(tr("Results of tests"));
    setAccessibleName(windowTitle());

    m_model = new AttemptsModel(this);
    m_folder = new JournalFolder(m_model, this);

    auto *central = new QWidget(this);
    m_message = new QLabel(central);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_message->setFrameShape(QFrame::StyledPanel);
    m_message->setMargin(6);
    m_message->setAccessibleName(tr("Message"));
    m_message->hide();
    // Once the message can say what is wrong with the file.
    ReadSchoolSettings();

    m_tabs = Named(new QTabWidget(central), "pages", tr("Pages"));
    auto *attempts = new QWidget(m_tabs);
    attempts->setObjectName(QStringLiteral("attemptsPage"));
    BuildAttemptsPage(attempts);
    m_tabs->addTab(attempts, tr("&Attempts"));
    m_analysis = new AnalysisPage(m_tabs);
    m_tabs->addTab(m_analysis, tr("Item anal&ysis"));

    auto *layout = new QVBoxLayout(central);
    layout->addWidget(m_message);
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);

    m_counts = Named(new QLabel(this), "counts", tr("Counts"));
    m_place = Named(new QLabel(this), "place", tr("Journal folder"));
    m_progress = Named(new QProgressBar(this), "progress", tr("Reading the journal"));
    // The bar counts thousandths, not bytes: its values are int, and the qint64 byte counts of a
    // large journal would not fit.
    m_progress->setRange(0, 1000);
    m_progress->setMaximumWidth(240);
    m_progress->hide();
    statusBar()->addWidget(m_counts, 1);
    statusBar()->addPermanentWidget(m_place);
    statusBar()->addPermanentWidget(m_progress);

    m_analysisTimer = new QTimer(this);
    m_analysisTimer->setSingleShot(true);
    // Each start() of a running timer begins the second again. With batches at 0, 300 and 600 ms
    // the analysis is made once, at about 1600 ms.
    m_analysisTimer->setInterval(1000);
    connect(m_analysisTimer, &QTimer::timeout, this, &MainWindow::RefreshAnalysis);
    // DataChanged starts the timer only while the analysis page is in front. Changes that come
    // while it is hidden just set m_analysisStale, and the work is done here when the teacher
    // turns to the page.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (m_tabs->currentWidget() == m_analysis && m_analysisStale)
            RefreshAnalysis();
    });

    BuildActions();

    connect(m_model, &AttemptsModel::choicesChanged, this, &MainWindow::FillChoices);
    connect(m_model, &AttemptsModel::countsChanged, this, &MainWindow::ShowCounts);
    // Every kind of change goes to one slot. A mere re-sorting, told by layoutChanged, therefore
    // marks the analysis stale too, which costs a recount but cannot leave old figures standing.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &MainWindow::DataChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &MainWindow::DataChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &MainWindow::DataChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &MainWindow::DataChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &MainWindow::DataChanged);
    connect(m_folder, &JournalFolder::progress, this, &MainWindow::ShowProgress);
    connect(m_folder, &JournalFolder::problem, this, &MainWindow::ShowProblem);
    connect(m_folder, &JournalFolder::loaded, this, &MainWindow::Loaded);

    // Called by hand once, since nothing the model signalled before the connections above was
    // heard: this puts the "all" items into the empty boxes and the first counts into the status
    // bar.
    FillChoices();
    ShowCounts();
    resize(1100, 700);
}

MainWindow::~MainWindow()
{
    // Children go in the order they came, the model before the folder that
    // fills it: the reading stops while the model is still there.
    m_folder->Close();
}

void MainWindow::BuildAttemptsPage(QWidget *page)
{
    m_test = Named(new QComboBox(page), "testFilter", tr("Test"));
    m_class = Named(new QComboBox(page), "classFilter", tr("Class"));

    // A day is a filter only while its box is ticked. Not a special "any"
    // value of the date edit: shown as a word, it keeps the Tab key in the
    // edit, and a keyboard user could not leave it.
    const auto dateEdit = [page](const QString &name, const QString &accessible, QCheckBox *on) {
        auto *edit = new QDateEdit(QDate::currentDate(), page);
        edit->setObjectName(name);
        edit->setAccessibleName(accessible);
        edit->setCalendarPopup(true);
        // Disabled to match a box that starts unticked; from then on the box's toggled signal
        // keeps the two in step. Code that blocks that signal, as ClearFilter does, has to set the
        // edit itself.
        edit->setEnabled(false);
        connect(on, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        return edit;
    };
    // Both boxes are made before their date edits, because dateEdit connects to the box it is
    // handed.
    m_fromOn = Named(new QCheckBox(tr("Fr&om:"), page), "fromOn", tr("Only from a day"));
    m_untilOn = Named(new QCheckBox(tr("&Until:"), page), "untilOn", tr("Only until a day"));
    m_from = dateEdit(QStringLiteral("fromFilter"), tr("From day"), m_fromOn);
    m_until = dateEdit(QStringLiteral("untilFilter"), tr("Until day"), m_untilOn);

    m_name = Named(new HeardLineEdit(page), "nameFilter", tr("Name contains"));
    m_name->setPlaceholderText(tr("Part of the name"));
    m_name->setClearButtonEnabled(true);

    auto *clear = Named(new QPushButton(tr("Sho&w all"), page), "clearFilters", tr("Show all attempts"));
    clear->setToolTip(tr("Clear every filter"));

    struct Labelled {
        QString text;
        QWidget *control;
    };
    // An empty text means no label of its own: the check boxes carry their text, and each date
    // edit stands right after the box that names it. For the rest the label is made the control's
    // buddy, so that its Alt key moves the focus there.
    const Labelled controls[] = {
        {tr("&Test:"), m_test}, {tr("C&lass:"), m_class}, {{}, m_fromOn}, {{}, m_from}, {{}, m_untilOn},
        {{}, m_until},          {tr("&Name:"), m_name},
    };
    auto *filters = new QHBoxLayout;
    for (const Labelled &labelled : controls) {
        if (!labelled.text.isEmpty()) {
            auto *label = new QLabel(labelled.text, page);
            label->setBuddy(labelled.control);
            filters->addWidget(label);
        }
        // Only the name field has a stretch above 0, so it takes the width the other controls
        // leave over.
        filters->addWidget(labelled.control, labelled.control == m_name ? 2 : 0);
    }
    filters->addWidget(clear);

    m_table = Named(new HeardTableView(page), "attempts", tr("Attempts"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    // Tab leaves the table for the next control instead of walking through its cells; the arrow
    // keys move inside it.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    // The vertical header is hidden but still sets the row height: one line of the table's font
    // and 8 pixels, the same for each row, without measuring any contents.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // A million rows: the widths come from the first rows, not from all.
    m_table->horizontalHeader()->setResizeContentsPrecision(200);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSortIndicator(m_model->SortColumn(), m_model->SortOrder());

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);

    // Without this chain Tab would follow the order in which the widgets were made, where both
    // boxes come before both dates. Here each date follows its own box. A new filter control has
    // to be added here as well as to the row above.
    QWidget *order[] = {m_test, m_class, m_fromOn, m_from, m_untilOn, m_until, m_name, clear, m_table};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // All the filter controls lead to one slot, which reads every control afresh, so it does not
    // matter which of them changed.
    connect(m_test, &QComboBox::currentIndexChanged, this, &MainWindow::ApplyFilter);
    connect(m_class, &QComboBox::currentIndexChanged, this, &MainWindow::ApplyFilter);
    connect(m_fromOn, &QCheckBox::toggled, this, &MainWindow::ApplyFilter);
    connect(m_untilOn, &QCheckBox::toggled, this, &MainWindow::ApplyFilter);
    connect(m_from, &QDateEdit::dateChanged, this, &MainWindow::ApplyFilter);
    connect(m_until, &QDateEdit::dateChanged, this, &MainWindow::ApplyFilter);
    connect(m_name, &QLineEdit::textChanged, this, &MainWindow::ApplyFilter);
    connect(clear, &QPushButton::clicked, this, &MainWindow::ClearFilter);
    // Enter and a double click alike.
    connect(m_table, &QAbstractItemView::activated, this, &MainWindow::OpenAttempt);
    // The table always has a current cell once it has rows, so that the
    // keyboard and a screen reader land on a row when Tab reaches the
    // table, not on the table as a whole: the top row, for as long as the
    // teacher has not moved in the table. (A current cell follows its
    // attempt as rows come in above it, however the reading batches them.)
    const auto current = [this] {
        // NoUpdate moves the current cell without selecting its row. Once the teacher has moved,
        // the cell is set again only if it has become invalid, for instance after a reset of the
        // model.
        if (m_model->rowCount() > 0 && (!m_currentChosen || !m_table->currentIndex().isValid()))
            m_table->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, current);
    connect(m_model, &QAbstractItemModel::modelReset, this, current);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, current);
    // This must come after setModel, which gives the view a new selection model. A change counts
    // as the teacher's only while the table has the focus; the cell set by the code above before
    // Tab gets there leaves m_currentChosen false, and the top row goes on being followed.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_table->hasFocus())
            m_currentChosen = true;
    });
}

void MainWindow::BuildActions()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    // One row for each menu entry, in menu order. A null name makes a separator, and a named entry
    // with a null handler closes the window, as "quit" does.
    const struct {
        const char *name;
        QString text;
        QKeySequence keys;
        void (MainWindow::*handler)();
    } fileActions[] = {
        {"openFolder", tr("&Open folder…"), QKeySequence::Open, &MainWindow::ChooseFolder},
        {nullptr, {}, {}, nullptr},
        {"exportCsv", tr("Save all attempts as &CSV…"), {}, &MainWindow::ExportCsv},
        {"exportPage", tr("Save a &web page…"), {}, &MainWindow::ExportPage},
        {"exportPdf", tr("Save as &PDF…"), {}, &MainWindow::ExportPdf},
        {"print", tr("P&rint…"), QKeySequence::Print, &MainWindow::PrintOut},
        {"exportGrades", tr("Save a class's &grades for the e-journal…"), {}, &MainWindow::ExportClassGrades},
        {nullptr, {}, {}, nullptr},
        {"quit", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr},
    };
    for (const auto &entry : fileActions) {
        if (!entry.name) {
            file->addSeparator();
            continue;
        }
        QAction *action = file->addAction(entry.text);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(entry.keys);
        if (entry.handler)
            connect(action, &QAction::triggered, this, entry.handler);
        else
            connect(action, &QAction::triggered, this, &QWidget::close);
    }

    // Ctrl+F: to the name search from anywhere in the window.
    auto *find = new QAction(tr("Find a name"), this);
    find->setObjectName(QStringLiteral("findName"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        // The page is turned first, since a field on a hidden page cannot take the focus.
        // Selecting the old text lets the next key typed replace it.
        m_tabs->setCurrentIndex(0);
        m_name->setFocus(Qt::ShortcutFocusReason);
        m_name->selectAll();
    });
    // A shortcut works only for an action that belongs to a widget. This one is in no menu, so it
    // is added to the window itself.
    addAction(find);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    QAction *about = help->addAction(tr("&About"));
    about->setObjectName(QStringLiteral("about"));
    connect(about, &QAction::triggered, this, &MainWindow::About);
}

void MainWindow::ReadSchoolSettings()
{
    const QString path = results::FindSettingsFile();
    // Having no settings file is not a problem to report: m_grades stays as constructed, and
    // m_schoolJournal stays empty, so Start has one place less to look.
    if (path.isEmpty())
        return;
    QString why;
    if (const std::optional<results::Settings> settings = results::ReadSettingsFile(path, &why)) {
        // The scale is kept twice: m_grades serves the attempt dialog and the exports, the model
        // has its own through SetGrades. Both must be set together, or the table and a saved file
        // could show different grades.
        m_grades = settings->grades;
        m_schoolJournal = settings->journal;
        m_model->SetGrades(m_grades);
    } else {
        // The default scale still grades; the teacher should know why, for
        // as long as the window is open.
        m_settingsProblem =
            tr("The school's settings file cannot be used, so the default grades apply: %1").arg(why);
        Say(m_settingsProblem);
    }
}

QString MainWindow::LastFolder()
{
    return TeacherSettings().value(kFolderKey).toString();
}

void MainWindow::Start(const QString &argument)
{
    QString folder = argument;
    if (folder.isEmpty())
        folder = LastFolder();
    if (folder.isEmpty())
        folder = m_schoolJournal;
    if (!folder.isEmpty()) {
        // Whether the folder can be read is not tested here, as that would be a file system call
        // in the window's thread. A folder that fails is told of later through ShowProblem.
        OpenFolder(folder);
        return;
    }
    Say(tr("No journal folder is open. Choose one with File, Open folder (Ctrl+O)."));
    // Once the window is up, so that the dialog has it as its parent.
    QTimer::singleShot(0, this, &MainWindow::ChooseFolder);
}

void MainWindow::OpenFolder(const QString &folder)
{
    // A relative name is resolved before it is kept: "journal" given in /srv/school is stored as
    // /srv/school/journal, and so means the same folder when the program is next started somewhere
    // else.
    const QString absolute = QDir(folder).absolutePath();
    {
        // The block ends the settings object, and with it hands over the new value, before the
        // reading starts.
        QSettings settings = TeacherSettings();
        settings.setValue(kFolderKey, absolute);
    }
    m_message->hide();
    m_message->clear();
    if (!m_settingsProblem.isEmpty())
        Say(m_settingsProblem);
    // These flags belong to one folder and are cleared before Open empties the model, so that the
    // first rows of the new folder size the columns again and the top row is current again.
    m_saidEmpty = false;
    m_columnsSized = false;
    m_currentChosen = false;
    m_place->setText(QDir::toNativeSeparators(absolute));
    m_progress->setValue(0);
    // Shown until Loaded hides it; the later polls leave it hidden.
    m_progress->show();
    m_folder->Open(absolute);
    ShowCounts();
}

void MainWindow::ChooseFolder()
{
    // The dialog starts at the open folder, else at the school's. Cancelling it gives an empty
    // name, and whatever is open stays open.
    const QString start = m_folder->Folder().isEmpty() ? m_schoolJournal : m_folder->Folder();
    const QString folder = QFileDialog::getExistingDirectory(this, tr("The journal folder"), start);
    if (!folder.isEmpty())
        OpenFolder(folder);
}

void MainWindow::ApplyFilter()
{
    AttemptFilter filter;
    filter.test = m_test->currentData().toString();
    // "All classes" carries no data and leaves the filter's class unset, while "No class given"
    // carries a value and sets it. Testing isValid() keeps the two apart; toString() alone would
    // turn both into a string. The test box has no such second item, so its text is enough.
    const QVariant pupilClass = m_class->currentData();
    if (pupilClass.isValid())
        filter.pupilClass = pupilClass.toString();
    if (m_fromOn->isChecked())
        filter.from = m_from->date();
    if (m_untilOn->isChecked())
        filter.until = m_until->date();
    filter.name = m_name->text().trimmed();
    // Many signals change nothing in the end. A space typed after a name is trimmed away, the
    // filter comes out equal, and a journal of a million attempts is not filtered again.
    if (filter == m_model->Filter())
        return;
    m_model->SetFilter(filter);
    ShowCounts();
    // Called directly, so that the analysis is marked stale whichever signals the model sends for
    // a new filter.
    DataChanged();
}

void MainWindow::ClearFilter()
{
    {
        // Unblocked, each control put back would run ApplyFilter by itself: five filters set would
        // mean five passes over the attempts, four of them with a half-cleared filter. Blocked,
        // they are followed by the single call below.
        const QSignalBlocker a(m_test), b(m_class), c(m_fromOn), d(m_untilOn), e(m_name);
        m_test->setCurrentIndex(0);
        m_class->setCurrentIndex(0);
        m_fromOn->setChecked(false);
        m_untilOn->setChecked(false);
        // The blocked check boxes cannot tell their date edits, so these are disabled by hand. The
        // dates in them stay, ready for the next time a box is ticked.
        m_from->setEnabled(false);
        m_until->setEnabled(false);
        m_name->clear();
    }
    ApplyFilter();
}

void MainWindow::FillChoices()
{
    // The choices grow while the folder is read; what is chosen stays.
    const auto fill = [](QComboBox *box, const QString &all, const QStringList &choices,
                         const QString &none) {
        // The choice is remembered by its data, not its position, because new choices can come in
        // above it: if 7B is item 2 and 6A is then listed before it, findData returns 3. The
        // signals are blocked while the box is emptied and refilled, or ApplyFilter would run with
        // the choice gone for a moment.
        const QVariant chosen = box->currentData();
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(all);
        for (const QString &choice : choices)
            box->addItem(choice, choice);
        if (!none.isEmpty())
            box->addItem(none, QString(QLatin1String("")));
        // Invalid data means the "all" item, or a box not filled yet, and both give item 0. A
        // value that is not found gives -1, which the next line turns into 0 as well.
        const int index = chosen.isValid() ? box->findData(chosen) : 0;
        box->setCurrentIndex(std::max(0, index));
    };
    fill(m_test, tr("All tests"), m_model->Tests(), {});
    fill(m_class, tr("All classes"), m_model->Classes(), tr("No class given"));
}

void MainWindow::ShowCounts()
{
    // The rows are the attempts the filters leave; AttemptCount is all that were read. Damaged
    // lines are named even when there are none, refused files only when there are some.
    const ReadCounts &counts = m_model->Counts();
    QString text =
        tr("Shown %1 of %2 attempts").arg(m_model->rowCount()).arg(m_model->Journal().AttemptCount());
    text += QStringLiteral(" · ") + tr("marked records: %1").arg(m_model->Marks().records);
    text += QStringLiteral(" · ") + tr("damaged lines skipped: %1").arg(counts.damaged);
    if (counts.refused > 0)
        text += QStringLiteral(" · ") + tr("files refused: %1").arg(counts.refused);
    m_counts->setText(text);
    m_counts->setAccessibleDescription(text);
}

void MainWindow::ShowProgress(qint64 done, qint64 total)
{
    // 3,000,000 bytes of 8,000,000 give 375. A total of 0 would divide by zero, so it shows 0; a
    // file that grew after it was listed can bring done above total, so the result is held at
    // 1000.
    m_progress->setValue(total > 0 ? int(std::min<qint64>(1000, done * 1000 / total)) : 0);
}

void MainWindow::ShowProblem(const results::ReadProblem &problem)
{
    // A damaged line is counted in the status bar; a folder or file that
    // cannot be read at all is said where the teacher looks.
    if (problem.line != 0)
        return;
    const QString file = QDir::toNativeSeparators(problem.file);
    // Both paths are cleaned first, so that a trailing slash does not make the journal folder
    // itself pass for a file.
    if (QDir::cleanPath(problem.file) == QDir::cleanPath(m_folder->Folder()))
        Say(tr("The folder %1 cannot be read: %2").arg(file, problem.why));
    else
        Say(tr("The file %1 cannot be read: %2").arg(file, problem.why));
}

void MainWindow::Loaded()
{
    m_progress->hide();
    ShowCounts();
    // A message already on show, such as an unreadable folder or a bad settings file, explains
    // more than this one and is not replaced. isHidden() tells of the label's own hide(), so the
    // test also holds while the window is not on screen.
    if (m_model->Counts().files == 0 && m_message->isHidden()) {
        Say(tr("The folder holds no journal yet. New attempts will appear here as they are written."));
        m_saidEmpty = true;
    }
}

void MainWindow::DataChanged()
{
    // This slot runs for every batch, so the widths are measured once for a folder, and only when
    // there are rows: an empty table would give the widths of the headings alone.
    if (!m_columnsSized && m_model->rowCount() > 0) {
        m_columnsSized = true;
        m_table->resizeColumnsToContents();
        // A long list of wrong questions would push the marks out of sight;
        // the whole list is in the attempt's own window (Enter).
        const int widest = m_table->fontMetrics().averageCharWidth() * 40;
        for (int column = 0; column < m_model->columnCount(); ++column)
            m_table->setColumnWidth(column, std::min(m_table->columnWidth(column), widest));
    }
    if (m_saidEmpty && m_model->rowCount() > 0) {
        m_saidEmpty = false;
        m_message->hide();
    }
    ShowCounts();
    m_analysisStale = true;
    if (m_tabs->currentWidget() == m_analysis)
        m_analysisTimer->start();
}

void MainWindow::RefreshAnalysis()
{
    // A refresh can also come from a page change or from MakePrintout; a waiting timer would then
    // only repeat the work.
    m_analysisTimer->stop();
    // One flag for each attempt of the journal, so that AnalyseItems can ask about any of them
    // without searching the list. With 5 attempts of which 1 and 3 are shown, the flags are false,
    // true, false, true, false. The loop relies on ShownIndices giving journal numbers below
    // AttemptCount, not table rows.
    std::vector<bool> shown(std::size_t(m_model->Journal().AttemptCount()), false);
    for (const std::size_t attempt : m_model->ShownIndices())
        shown[attempt] = true;
    m_analysis->SetFigures(report::AnalyseItems(m_model->Journal(), [&shown](std::size_t attempt) {
        return attempt < shown.size() && shown[attempt];
    }));
    m_analysisStale = false;
}

void MainWindow::OpenAttempt(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The attempt and its answers are fetched for the row as it stands now; rows shift as polls
    // bring new attempts in.
    auto *dialog =
        new AttemptDialog(m_model->Attempt(index.row()), m_model->Answers(index.row()), m_grades, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, unlike exec(), so no local variable could own the dialog:
    // WA_DeleteOnClose frees it.
    dialog->open();
}

void MainWindow::Say(const QString &message)
{
    // There is one label for all messages, so a new message takes the place of the one before.
    m_message->setText(message);
    m_message->show();
}

QString MainWindow::AskSaveName(const QString &title, const QString &suggested, const QString &filter)
{
    const QString start = QDir(QDir::homePath()).filePath(suggested);
    QString path = QFileDialog::getSaveFileName(this, title, start, filter);
    // The suffix comes from the suggested name, so a translation of that name has to keep it. For
    // "attempts.csv", "may" becomes "may.csv", "MAY.CSV" stays, and "may.txt" becomes
    // "may.txt.csv". A cancelled dialog's empty path is returned as it is.
    const QString suffix = QLatin1Char('.') + QFileInfo(suggested).suffix();
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

bool MainWindow::WriteFile(const QString &path, const std::function<void(QIODevice &)> &write)
{
    // Written aside and put in place whole, so that a spreadsheet never
    // opens half a file.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The callback returns nothing because QSaveFile remembers a failed write, and commit()
        // then returns false. Whether opening, writing or committing failed, control reaches the
        // warning below and a file already at path keeps its old contents.
        write(file);
        if (file.commit())
            return true;
    }
    QMessageBox::warning(
        this, windowTitle(),
        tr("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

bool MainWindow::WriteCsv(const QString &path)
{
    // The whole journal is written, whatever the filters hide; the page below does the same. Only
    // MakePrintout follows the table as shown.
    return WriteFile(path,
                     [this](QIODevice &out) { report::WriteAttemptsCsv(m_model->Journal(), m_grades, out); });
}

bool MainWindow::WritePage(const QString &path)
{
    return WriteFile(path, [this](QIODevice &out) {
        report::WritePage(m_model->Journal(), m_grades, QDateTime::currentDateTime(), out);
    });
}

Printout MainWindow::MakePrintout()
{
    // The analysis page may be hidden and its figures stale. Without this the printout could pair
    // the filtered table with the analysis of an earlier filter.
    RefreshAnalysis();
    Printout printout;
    printout.title = tr("Results of tests");
    printout.notes << tr("Folder: %1").arg(QDir::toNativeSeparators(m_folder->Folder()));
    QStringList filters;
    if (!m_model->Filter().test.isEmpty())
        filters << tr("test %1").arg(m_model->Filter().test);
    // The text of the box is used rather than the filter's value, so that "No class given" appears
    // in words.
    if (m_model->Filter().pupilClass)
        filters << tr("class %1").arg(m_class->currentText());
    if (m_model->Filter().from.isValid())
        filters << tr("from %1").arg(QLocale().toString(m_model->Filter().from, QLocale::ShortFormat));
    if (m_model->Filter().until.isValid())
        filters << tr("until %1").arg(QLocale().toString(m_model->Filter().until, QLocale::ShortFormat));
    if (!m_model->Filter().name.isEmpty())
        filters << tr("name contains \"%1\"").arg(m_model->Filter().name);
    printout.notes << (filters.isEmpty() ? tr("All attempts")
                                         : tr("Only: %1").arg(filters.join(QStringLiteral(", "))));
    printout.notes << tr("Made %1").arg(
        QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    for (int column = 0; column < m_model->columnCount(); ++column)
        printout.header << m_model->headerData(column, Qt::Horizontal).toString();
    const int rows = m_model->rowCount();
    printout.rows.reserve(std::size_t(rows));
    // The cells are read through the model in its present order, so the printout has the table's
    // filter, sorting and wording. All of them are held as text at once, so memory grows with the
    // rows shown.
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < m_model->columnCount(); ++column)
            cells << m_model->data(m_model->index(row, column)).toString();
        printout.rows.push_back(cells);
    }
    printout.tests = m_analysis->Figures();
    return printout;
}

bool MainWindow::WritePdfFile(const QString &path)
{
    QString why;
    if (WritePdf(path, MakePrintout(), &why))
        return true;
    QMessageBox::warning(this, windowTitle(),
                         tr("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), why));
    return false;
}

bool MainWindow::WriteClassGrades(const QString &path, const QString &pupilClass, const QString &test)
{
    // WriteClassGradesCsv picks the class and the test itself (spaces and
    // case aside); this only keeps a school's other classes out of memory.
    const QString wantedClass = pupilClass.simplified();
    std::vector<PupilAttempt> attempts;
    // This walks the whole journal, so the date, name and test filters of the window do not narrow
    // the grades. simplified() trims and joins runs of spaces: " 7  b " becomes "7 b" and matches
    // "7 B".
    m_model->Journal().ForEachAttempt([&](const report::AttemptLine &line) {
        if (line.pupilClass.simplified().compare(wantedClass, Qt::CaseInsensitive) == 0)
            attempts.push_back(
                {line.name, line.pupilClass, line.program, line.pressed, line.right, line.total});
    });
    return WriteFile(path,
                     [&](QIODevice &out) { WriteClassGradesCsv(attempts, pupilClass, test, m_grades, out); });
}

void MainWindow::ExportCsv()
{
    const QString path = AskSaveName(tr("Save all attempts as CSV"), tr("attempts.csv"), tr("CSV (*.csv)"));
    if (!path.isEmpty())
        WriteCsv(path);
}

void MainWindow::ExportPage()
{
    const QString path = AskSaveName(tr("Save a web page"), tr("results.html"), tr("Web page (*.html)"));
    if (!path.isEmpty())
        WritePage(path);
}

void MainWindow::ExportPdf()
{
    const QString path = AskSaveName(tr("Save as PDF"), tr("results.pdf"), tr("PDF (*.pdf)"));
    if (!path.isEmpty())
        WritePdfFile(path);
}

void MainWindow::PrintOut()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that A4 is what it offers and the teacher may still choose
    // another size.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(tr("Results of tests"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printout is made only after the dialog is accepted, so cancelling costs no analysis and
    // no copy of the table.
    if (!Print(printer, MakePrintout()))
        QMessageBox::warning(this, windowTitle(), tr("The printer could not be used."));
}

void MainWindow::ExportClassGrades()
{
    // The class and the test chosen in the filters, else asked for.
    QString pupilClass = m_model->Filter().pupilClass.value_or(QString());
    if (pupilClass.isEmpty()) {
        bool ok = false;
        // The list cannot be typed into, so the answer is a class the journal holds. With no
        // classes to list, OK can still come back with an empty text, which is why both are
        // tested.
        pupilClass = QInputDialog::getItem(this, tr("A class's grades"), tr("Class:"), m_model->Classes(), 0,
                                           false, &ok);
        if (!ok || pupilClass.isEmpty())
            return;
    }
    QString test = m_model->Filter().test;
    if (test.isEmpty()) {
        bool ok = false;
        test =
            QInputDialog::getItem(this, tr("A class's grades"), tr("Test:"), m_model->Tests(), 0, false, &ok);
        if (!ok || test.isEmpty())
            return;
    }
    // Both values go in with one arg() call. Chained calls would look for place markers again in
    // the text already put in, and a class name with a percent sign and a digit could be altered.
    const QString suggested = tr("grades %1 %2.csv").arg(pupilClass, test);
    const QString path = AskSaveName(tr("Save a class's grades"), suggested, tr("CSV (*.csv)"));
    if (!path.isEmpty())
        WriteClassGrades(path, pupilClass, test);
}

void MainWindow::About()
{
    // The version shown is the one main set on the application, the same that --version prints.
    QMessageBox::about(
        this, tr("About"),
        tr("<p><b>Results of tests</b> %1</p>"
           "<p>The results that algotest and logictest keep in the school's journal, for the "
           "teacher: the attempts, each attempt's answers and the item analysis of each test.</p>"
           "<p>Licence: GNU GPL, version 3 or later.</p>")
            .arg(QCoreApplication::applicationVersion()));
}

} // namespace teacher
