// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "reader.h"
#include "session.h"

#include <QDebug>
#include <QDir>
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
        results::Session::Begin(program, settings);
    }
    ~JournalFolder() { results::Session::End(); }
    JournalFolder(const JournalFolder &) = delete;
    JournalFolder &operator=(const JournalFolder &) = delete;

    // Every entry in the folder, hidden ones too.
    QStringList Entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // The records of the seat's one journal file; none if the folder holds
    // another number of files or a line of the file is damaged, each said
    // as a warning.
    std::vector<results::Record> Records() const
    {
        std::vector<results::Record> records;
        const QStringList files = QDir(m_folder.path()).entryList(QDir::Files);
        if (files.size() != 1) {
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
};
