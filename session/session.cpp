// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "session.h"

#include "application.h"
#include "nameform.h"
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <QUuid>

#include <cstdio>
#include <pwd.h>
#include <syslog.h>
#include <unistd.h>

namespace results {

namespace {

std::unique_ptr<Session> current;
constexpr char kSystemSettings[] = "/etc/xdg/schooltests/schooltests.conf";

void Complain(const QString &program, const QString &what)
{
    const QByteArray line = (program + QStringLiteral(": journal: ") + what).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    syslog(LOG_USER | LOG_WARNING, "%s", line.constData());
}

std::optional<QString> Known(const QString &value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

Session::Session(const ProgramInfo &program, Settings settings, Handover handover)
    : m_program(QString::fromUtf8(program.name)), m_version(QString::fromUtf8(program.version)),
      m_settings(std::move(settings)), m_attempt(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_started(QDateTime::currentDateTime()), m_seat(Known(QSysInfo::machineHostName())),
      m_writer(std::move(handover))
{
    // The account the program runs under, and its full name from the
    // password database (the part of the comment field before a comma).
    if (const passwd *entry = ::getpwuid(::getuid())) {
        m_account = Known(QString::fromLocal8Bit(entry->pw_name));
        if (entry->pw_gecos)
            m_fullName =
                Known(QString::fromLocal8Bit(entry->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed());
    }
}

void Session::Start(const std::optional<QString> &journalOption, const ProgramInfo &program)
{
    const QString name = QString::fromUtf8(program.name);
    Settings settings;
    bool fromSystemSettings = false;
    if (const QString path = FindSettingsFile(); !path.isEmpty()) {
        QString why;
        std::optional<Settings> read = ReadSettingsFile(path, &why);
        if (!read) {
            // The pupil takes the test all the same, without a journal.
            Complain(name, why + QStringLiteral("; the journal is off"));
            if (!journalOption)
                return;
        } else {
            settings = *read;
            // The one file the installed helper reads itself.
            fromSystemSettings = path == QLatin1StringView(kSystemSettings);
        }
    }
    if (journalOption) {
        settings.journal = *journalOption == u"off" ? QString() : *journalOption;
        fromSystemSettings = false;
    }
    if (settings.journal.isEmpty())
        return;
    Begin(program, settings, DefaultHandover(settings, fromSystemSettings));
}

Handover Session::DefaultHandover(const Settings &settings, bool fromSystemSettings)
{
    Handover handover;
    // Installed programs run the installed helper and no other; a program
    // anywhere else (a build tree, an install under another prefix) runs the
    // one at the same place relative to itself. No variable of the
    // environment chooses it.
    const QString here = QCoreApplication::applicationDirPath();
    if (here == QLatin1StringView(SCHOOLTESTS_BINDIR))
        handover.helpers = {QStringLiteral(SCHOOLTESTS_JOURNAL_INSTALLED)};
    else
        handover.helpers = {QDir::cleanPath(here + QStringLiteral("/" SCHOOLTESTS_JOURNAL_BUILT)),
                            QDir::cleanPath(here + QStringLiteral("/" SCHOOLTESTS_JOURNAL_PREFIXED))};
    handover.journal = settings.journal;
    handover.fromSystemSettings = fromSystemSettings;
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.startsWith(QLatin1Char('/')))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    handover.spool = state + QStringLiteral("/schooltests/spool");
    return handover;
}

Session &Session::Begin(const ProgramInfo &program, const Settings &settings,
                        std::optional<Handover> handover)
{
    current.reset();
    current = std::make_unique<Session>(program, settings,
                                        handover ? std::move(*handover) : DefaultHandover(settings, false));
    return *current;
}

void Session::End()
{
    current.reset();
}

Session *Session::Current()
{
    return current.get();
}

void Session::SetPupil(const QString &name, const QString &pupilClass)
{
    m_pupil = Known(name.trimmed());
    m_pupilClass = Known(pupilClass.trimmed());
}

void Session::Press(int right, int total, const QStringList &wrong, std::vector<QuestionAnswer> answers)
{
    Record record;
    record.program = m_program;
    record.version = m_version;
    record.attempt = m_attempt;
    record.press = ++m_presses;
    record.started = m_started;
    record.pressed = QDateTime::currentDateTime();
    record.seat = m_seat;
    record.account = m_account;
    record.fullName = m_fullName;
    record.pupil = m_pupil;
    record.pupilClass = m_pupilClass;
    record.right = right;
    record.total = total;
    record.wrong = wrong;
    record.answers = std::move(answers);

    m_writer.Hand(ToJsonLine(record));
}

void Session::Press(const Snapshot &snapshot)
{
    Press(snapshot.right, snapshot.total, snapshot.wrong, snapshot.answers);
}

int RunProgram(TApplication &application)
{
    Session *session = Session::Current();
    if (!session || !session->AsksName() || !application.MainForm())
        return application.Run();
    // Until the pupil begins, the name window stands for the main one:
    // closing it ends the program, as closing the first question window would.
    TNameForm nameForm;
    nameForm.BindHandlers();
    nameForm.SetMainWindow(true);
    nameForm.OnBegin = [&application, &nameForm, session] {
        session->SetPupil(nameForm.PupilName(), nameForm.PupilClass());
        nameForm.SetMainWindow(false);
        nameForm.hide();
        application.MainForm()->Show();
    };
    nameForm.Show();
    return QApplication::exec();
}

} // namespace results
