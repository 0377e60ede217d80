// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The teacher's window over a journal folder on a share that stops
// answering (a FUSE file system whose opening calls wait until told): the
// window's thread goes on handling events while the reading is stuck, and
// closing the folder returns. Once the share answers again, the folder
// opened anew shows what was added meanwhile.

#include "hung_share.h"
#include "journal_lines.h"
#include "journalfolder.h"
#include "outside.h"
#include "record.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

class TestJournalFolderHungShare final : public QObject {
    Q_OBJECT

private slots:
    void windowGoesOn();
};

void TestJournalFolderHungShare::windowGoesOn()
{
    HungShare hung(QStringLiteral(HUNG_SHARE_FS));
    if (QString why; !hung.Mounted(&why))
        OUTSIDE_SKIP(qPrintable(why));
    const QString share = hung.Share();
    const QString seat = hung.Backing() + QStringLiteral("/pc-01.jsonl");
    Append(seat, Line(QStringLiteral("first"), QStringLiteral("Аня")));

    teacher::AttemptsModel model;
    teacher::JournalFolder folder(&model);
    folder.SetPollInterval(10);
    QSignalSpy loaded(&folder, &teacher::JournalFolder::loaded);
    folder.Open(share);
    QVERIFY(loaded.wait());
    QCOMPARE(model.rowCount(), 1);

    hung.Tell("hang");
    QTRY_VERIFY(hung.Said().contains("hanging\n"));
    // The file grows behind the share; the next poll that sees it opens it,
    // and that call waits.
    Append(seat, Line(QStringLiteral("second"), QStringLiteral("Боря")));
    // The window's thread: a timer that must go on ticking while the
    // reading is held.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(hung.Said().contains("held "), 20000);
    const int held = ticks;
    QTRY_VERIFY(ticks >= held + 20);
    QCOMPARE(model.rowCount(), 1);

    // Closing returns though the reading thread is stuck in the share.
    folder.Close();
    QVERIFY(!folder.Loaded());

    hung.Tell("free");
    QTRY_VERIFY(hung.Said().contains("free\n"));
    folder.Open(share);
    QVERIFY(loaded.wait());
    QTRY_COMPARE(model.rowCount(), 2);
}

QTEST_GUILESS_MAIN(TestJournalFolderHungShare)

#include "tst_journal_folder_hung_share.moc"
