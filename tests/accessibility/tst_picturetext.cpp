// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers
// The spoken descriptions of the pictures against the element tables they
// were written from: every text drawn in a flowchart is quoted in its
// description, and the truth table's header and sixteen values are read out
// row by row.

#include "flowcharts.h"
#include "picturetext.h"

#include <QString>
#include <QTest>

using namespace pictures;

namespace {

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct ChartText {
    const Flowchart *chart;
    const PictureText *text;
};
constexpr ChartText kCharts[] = {{&kForm2, &kForm2Text}, {&kForm6, &kForm6Text}, {&kForm12, &kForm12Text}};

} // namespace

class TstPictureText : public QObject {
    Q_OBJECT
private slots:
    void flowchartTextsQuoted_data();
    void flowchartTextsQuoted();
    void truthTableReadRowByRow();
};

void TstPictureText::flowchartTextsQuoted_data()
{
    QTest::addColumn<int>("picture");
    for (int i = 0; i < int(std::size(kCharts)); ++i)
        QTest::newRow(kCharts[i].chart->file) << i;
}

void TstPictureText::flowchartTextsQuoted()
{
    QFETCH(int, picture);
    const Flowchart *chart = kCharts[picture].chart;
    const PictureText *text = kCharts[picture].text;
    const QString description = QString::fromUtf8(text->description);
    QVERIFY(!QString::fromUtf8(text->name).isEmpty());
    for (const TextBox &box : chart->texts) {
        const QString quoted = u'«' + FromView(box.text) + u'»';
        QVERIFY2(description.contains(quoted), qPrintable(quoted));
    }
    // A branch label is quoted once per decision it belongs to.
    const auto count = [&](std::string_view word) {
        return std::count_if(chart->texts.begin(), chart->texts.end(),
                             [word](const TextBox &box) { return box.text == word; });
    };
    QVERIFY(description.count(u"«да»") >= count("да"));
    QVERIFY(description.count(u"«нет»") >= count("нет"));
}

void TstPictureText::truthTableReadRowByRow()
{
    const QString description = QString::fromUtf8(kTruthTableText.description);
    QVERIFY(description.contains(u"a, b, c, Y"));
    const char *const columns[] = {"a", "b", "c", "Y"};
    qsizetype from = 0;
    int row = 0;
    for (std::string_view values : truthtable::kValues) {
        QStringList cells;
        for (std::size_t column = 0; column < values.size(); ++column)
            cells << QStringLiteral("%1=%2")
                         .arg(QLatin1String(columns[column]))
                         .arg(QLatin1Char(values[column]));
        const QString line = QStringLiteral("Строка %1: ").arg(++row) + cells.join(u", ");
        const qsizetype at = description.indexOf(line, from);
        QVERIFY2(at >= from, qPrintable(line));
        from = at + line.size();
    }
    QCOMPARE(row, 4);
}

QTEST_APPLESS_MAIN(TstPictureText)
#include "tst_picturetext.moc"
