// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "reader.h"
#include "session.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

// A journal turned on for one test into a folder of its own: the session
// begins with it and ends when it goes, before the folder is removed.
class JournalFolder {
public:
    explicit JournalFolder(const ProgramInfo &program)
    {
        results::Settings settings;
        settings.journal = m_folder.path();
        // The helper of this build (the test is no program beside it) with a
        // spool of the test's own, asked to deliver before it answers: a
        // record handed over is in the folder.
        results::Handover handover = results::Session::DefaultHandover(settings, false);
        handover.helpers = {QStringLiteral(JOURNAL_HELPER)};
        handover.spool = m_spool.path() + QStringLiteral("/spool");
        handover.waitForDelivery = true;
        results::Session::Begin(program, settings, handover);
    }
    ~JournalFolder() { results::Session::End(); }
    JournalFolder(const JournalFolder &) = delete;
    JournalFolder &operator=(const JournalFolder &) = delete;

    // Every entry in the folder and its day folders, hidden ones too, once
    // every press so far was handed over.
    QStringList Entries() const
    {
        if (results::Session *session = results::Session::Current())
            session->Writer().WaitHandedOver();
        QStringList entries;
        QDirIterator all(m_folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
        while (all.hasNext())
            entries << QDir(m_folder.path()).relativeFilePath(all.next());
        return entries;
    }

    // The records of the run's one attempt file, <day>/<seat>_<attempt>.jsonl;
    // none if the folder holds another number of files or a line of the file
    // is damaged, each said as a warning.
    std::vector<results::Record> Records() const
    {
        std::vector<results::Record> records;
        QStringList files;
        for (const QString &entry : Entries())
            if (QFileInfo(m_folder.filePath(entry)).isFile())
                files << entry;
        if (files.size() != 1 ||
            !QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d/[^/]+_[0-9a-f-]+\\.jsonl$"))
                 .match(files.front())
                 .hasMatch()) {
            qWarning() << "journal files:" << files;
            return records;
        }
        results::JournalReader reader([&records](results::Record &&record) { records.push_back(record); },
                                      [](const results::ReadProblem &problem) {
                                          qWarning() << problem.file << problem.line << problem.why;
                                      });
        reader.ReadFile(QDir(m_folder.path()).filePath(files.front()));
        if (reader.Damaged() != 0)
            records.clear();
        return records;
    }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_spool;
};
