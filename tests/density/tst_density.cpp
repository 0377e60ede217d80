// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers
// Every window of one program on screens of other densities. The test starts
// itself once per scale factor (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2), and each
// of those runs shows the program's windows one by one, takes a screenshot
// of each and writes down which lines of text are cut off. The test then
// compares: at 2x a window is its 96-dpi screenshot doubled (pixel for pixel
// inside the pictures; elsewhere text may come out a little different from
// hinting), and at every factor the pictures show the same parts and no
// line of text is cut off that is whole at 96 dpi.
// Built once per program, with that program's windows linked in.

#include "application.h"
#include "form.h"
#include "forms.h"
#include "image.h"
#include "label.h"
#include "memo.h"
#include "radiogroup.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace {

// ------------------------------------------------------------ the shooter

// What can be seen of a widget, in its window's coordinates: its rectangle,
// cut to each parent's, less every later (higher) sibling at every level, as
// every control here paints its whole rectangle.
QRegion VisibleRegion(const QWidget *widget)
{
    const QWidget *window = widget->window();
    QRegion visible(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
    for (const QWidget *level = widget; level != window; level = level->parentWidget()) {
        const QWidget *parent = level->parentWidget();
        visible &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(level)) + 1; i < siblings.size(); ++i) {
            const auto *sibling = qobject_cast<const QWidget *>(siblings[i]);
            if (sibling && sibling->isVisible() && !sibling->isWindow())
                visible -= QRect(sibling->mapTo(window, QPoint(0, 0)), sibling->size());
        }
    }
    return visible;
}

// A line of text is cut off where part of its box, as wide as its advance
// and as high as its line, lies outside what can be seen of its control.
// Boxes are measured in the control's own font at the scale the run has, in
// window coordinates; half a pixel over an edge is rounding (a label rounds
// its width to the nearest pixel).
// Returns the part of the box that is hidden (empty where none is).
QRect HiddenPart(const QRectF &box, const QRegion &visible)
{
    if (box.width() <= 0 || box.height() <= 0)
        return {};
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    const QRect covered(QPoint(qFloor(inner.left()), qFloor(inner.top())),
                        QPoint(qCeil(inner.right()) - 1, qCeil(inner.bottom()) - 1));
    return (QRegion(covered) - visible).boundingRect();
}

// The box of one line of text from (x, top), height high.
QRectF Box(const QFont &font, const QString &text, qreal x, qreal top, qreal height)
{
    return QRectF(x, top, QFontMetricsF(font).horizontalAdvance(text), height);
}

// The box of one line drawn left-aligned (or centred) and centred
// vertically in area, as a style draws a radio item's or a button's text.
QRectF BoxIn(const QFont &font, const QString &text, const QRectF &area, bool centreAcross)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal x = centreAcross ? area.center().x() - width / 2 : area.left();
    return Box(font, text, x, area.center().y() - metrics.height() / 2, metrics.height());
}

QPointF InWindow(const QWidget *widget, QPointF point)
{
    return point + widget->mapTo(widget->window(), QPoint(0, 0));
}

// The lines of text on one window that are cut off: "Label4:0" for
// a label's first line, "RadioGroup3:item0", "Memo1:2.1" for the second
// line of a memo's third paragraph.
// Each comes with the part hidden: "Label4:0 at 8,327 120x2".
QStringList CutLines(const TForm *form)
{
    QStringList cut;
    auto check = [&](const QString &key, const QRectF &box, const QRegion &visible) {
        if (const QRect hidden = HiddenPart(box, visible); !hidden.isEmpty())
            cut << QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(key)
                       .arg(hidden.x())
                       .arg(hidden.y())
                       .arg(hidden.width())
                       .arg(hidden.height());
    };
    for (QObject *child : form->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (!widget || !widget->isVisible())
            continue;
        const QString name = widget->objectName();
        const QPointF origin = InWindow(widget, {0, 0});
        if (const auto *label = qobject_cast<const TLabel *>(widget)) {
            const QRegion visible = VisibleRegion(label);
            for (int i = 0; i < label->Lines().size(); ++i)
                check(QStringLiteral("%1:%2").arg(name).arg(i),
                      Box(label->font(), label->Lines()[i], origin.x(), origin.y() + i * kLineHeight,
                          kLineHeight),
                      visible);
        } else if (const auto *group = qobject_cast<const TRadioGroup *>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            check(name + QStringLiteral(":title"),
                  BoxIn(group->font(), group->title(), QRectF(title).translated(origin), false),
                  VisibleRegion(group));
            for (int i = 0; i < group->Items().size(); ++i) {
                const QRadioButton *button = group->Button(i);
                QStyleOptionButton itemOption;
                itemOption.initFrom(button);
                itemOption.text = button->text();
                const QRect contents =
                    button->style()->subElementRect(QStyle::SE_RadioButtonContents, &itemOption, button);
                check(QStringLiteral("%1:item%2").arg(name).arg(i),
                      BoxIn(button->font(), button->text(), QRectF(contents).translated(InWindow(button, {})),
                            false),
                      VisibleRegion(button));
            }
        } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
            check(name + QStringLiteral(":caption"),
                  BoxIn(button->font(), button->text(), QRectF(button->rect()).translated(origin), true),
                  VisibleRegion(button));
        } else if (const auto *memo = qobject_cast<const TMemo *>(widget)) {
            const QWidget *viewport = memo->viewport();
            const QRegion visible = VisibleRegion(viewport);
            int paragraph = 0;
            for (QTextBlock block = memo->document()->begin(); block.isValid();
                 block = block.next(), ++paragraph) {
                const QTextLayout *layout = block.layout();
                const QPointF at = InWindow(
                    viewport, memo->document()->documentLayout()->blockBoundingRect(block).topLeft());
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    check(QStringLiteral("%1:%2.%3").arg(name).arg(paragraph).arg(i),
                          line.naturalTextRect().translated(at), visible);
                }
            }
        } else if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
            const QWidget *viewport = list->viewport();
            const QRegion visible = VisibleRegion(viewport);
            for (int row = 0; row < list->count(); ++row) {
                // Lines below the view are not cut off: the scroll bar
                // brings them up.
                const QRect item = list->visualItemRect(list->item(row));
                if (item.top() >= viewport->height())
                    continue;
                // Past the item's text margin of a few pixels.
                check(QStringLiteral("%1:%2").arg(name).arg(row),
                      BoxIn(list->font(), list->item(row)->text(),
                            QRectF(item).translated(InWindow(viewport, {})).adjusted(2, 0, 0, 0), false),
                      visible);
            }
        }
    }
    return cut;
}

// The rectangles of a window where a picture can be seen.
QJsonArray PictureRects(const TForm *form)
{
    QJsonArray rects;
    for (const TImage *image : form->findChildren<TImage *>(Qt::FindDirectChildrenOnly)) {
        if (!image->isVisible())
            continue;
        for (const QRect &rect : VisibleRegion(image))
            rects.append(QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()});
    }
    return rects;
}

// Shows each window alone, as the pupil meets it, and writes its screenshot
// (Form3.png) and what is cut off on it (Form3.json) into directory. The
// result window, which the program creates last, is taken after its button
// has been pressed, with its lines filled.
int Shoot(const QString &directory)
{
    CreateForms(*Application);
    const TForm *result = Application->Forms().back().get();
    for (const auto &owned : Application->Forms()) {
        TForm *form = owned.get();
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            return 3;
        // The window manager gives it the focus, so that every shot shows
        // its focused control alike. The button is pressed only then, as a
        // pupil can: the result list takes the focus while it is still
        // empty and has no current line. Pressed before, the list would be
        // entered with its lines in and its first line framed, and the
        // shots would differ with the window manager's timing.
        if (!QTest::qWaitForWindowActive(form, 10000))
            return 6;
        if (form == result) {
            QPushButton *button = form->findChild<QPushButton *>(QStringLiteral("Button1"));
            if (!button)
                return 4;
            button->click();
        }
        // Painted here and now; the picture is read back over the same
        // connection to the display, after the painting.
        form->repaint();
        const QPixmap shot = form->screen()->grabWindow(form->winId());
        QJsonObject report;
        report[QStringLiteral("width")] = form->width();
        report[QStringLiteral("height")] = form->height();
        report[QStringLiteral("cut")] = QJsonArray::fromStringList(CutLines(form));
        report[QStringLiteral("pictures")] = PictureRects(form);
        QFile json(QDir(directory).filePath(form->objectName() + QStringLiteral(".json")));
        if (!shot.save(QDir(directory).filePath(form->objectName() + QStringLiteral(".png"))) ||
            !json.open(QIODevice::WriteOnly) || json.write(QJsonDocument(report).toJson()) < 0)
            return 5;
        form->hide();
    }
    return 0;
}

// --------------------------------------------------------------- the test

struct Shots {
    QImage image;
    QJsonObject report;
};

class TstDensity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void doubledAtTwice_data();
    void doubledAtTwice();
    void nothingNewlyCutOff_data();
    void nothingNewlyCutOff();

private:
    Shots Load(const QString &scale, const QString &window) const;
    QStringList Windows() const;

    QTemporaryDir m_dir;
};

const QStringList kScales = {QStringLiteral("1"), QStringLiteral("1.25"), QStringLiteral("1.5"),
                             QStringLiteral("2")};

void TstDensity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // DENSITY_KEEP=1 keeps the screenshots for a look, and says where.
    if (qEnvironmentVariableIntValue("DENSITY_KEEP")) {
        m_dir.setAutoRemove(false);
        qInfo("screenshots in %s", qPrintable(m_dir.path()));
    }
    for (const QString &scale : kScales) {
        const QString directory = m_dir.filePath(scale);
        QVERIFY(QDir().mkpath(directory));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        environment.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--shoot"), directory});
        QVERIFY2(run.waitForFinished(120000), qPrintable(scale));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(QStringLiteral("the run at %1x ended with %2").arg(scale).arg(run.exitCode())));
    }
    QVERIFY(!Windows().isEmpty());
}

QStringList TstDensity::Windows() const
{
    QStringList windows;
    for (const QString &file : QDir(m_dir.filePath(QStringLiteral("1"))).entryList({QStringLiteral("*.png")}))
        windows << file.chopped(4);
    return windows;
}

Shots TstDensity::Load(const QString &scale, const QString &window) const
{
    const QDir directory(m_dir.filePath(scale));
    Shots shots;
    shots.image =
        QImage(directory.filePath(window + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
    QFile json(directory.filePath(window + QStringLiteral(".json")));
    if (json.open(QIODevice::ReadOnly))
        shots.report = QJsonDocument::fromJson(json.readAll()).object();
    return shots;
}

QSize SizeOf(const QJsonObject &report)
{
    return {report[QStringLiteral("width")].toInt(), report[QStringLiteral("height")].toInt()};
}

QRegion PictureRegion(const QJsonObject &report)
{
    QRegion region;
    for (const QJsonValue &value : report[QStringLiteral("pictures")].toArray()) {
        const QJsonArray r = value.toArray();
        region += QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
    }
    return region;
}

void TstDensity::doubledAtTwice_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : Windows())
        QTest::newRow(qPrintable(window)) << window;
}

// How far in grey a pixel of the 2x shot (its 2 x 2 block averaged) may lie
// from the nearest of the nine 96-dpi pixels around it. Text drawn at twice
// the size and then averaged comes within 136 of its 96-dpi self; a line of
// text or a frame moved by two pixels leaves pixels 169 to 255 away.
constexpr int kGreyTolerance = 160;

int GreyDistance(QRgb a, QRgb b)
{
    return std::abs(qGray(a) - qGray(b));
}

// The grey distance from pixel (x, y) of a to the nearest of its nine
// neighbours in b.
int NearestDistance(const QImage &a, const QImage &b, int x, int y)
{
    int nearest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (b.rect().contains(x + dx, y + dy))
                nearest = std::min(nearest, GreyDistance(a.pixel(x, y), b.pixel(x + dx, y + dy)));
    return nearest;
}

void TstDensity::doubledAtTwice()
{
    QFETCH(QString, window);
    const Shots natural = Load(QStringLiteral("1"), window);
    const Shots dense = Load(QStringLiteral("2"), window);
    QVERIFY(!natural.image.isNull() && !dense.image.isNull());
    const QSize size = SizeOf(natural.report);
    QCOMPARE(natural.image.size(), size);
    QCOMPARE(SizeOf(dense.report), size);
    QCOMPARE(dense.image.size(), size * 2);
    QCOMPARE(PictureRegion(dense.report), PictureRegion(natural.report));

    // Inside the pictures: every pixel doubled, exactly.
    int pictureDifferences = 0;
    int picturePixels = 0;
    for (const QRect &rect : PictureRegion(natural.report)) {
        const QImage doubled =
            natural.image.copy(rect).scaled(rect.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage drawn = dense.image.copy(QRect(rect.topLeft() * 2, rect.size() * 2));
        for (int y = 0; y < doubled.height(); ++y)
            for (int x = 0; x < doubled.width(); ++x)
                pictureDifferences += doubled.pixel(x, y) != drawn.pixel(x, y);
        picturePixels += doubled.width() * doubled.height();
    }
    QCOMPARE(pictureDifferences, 0);

    // Everywhere: each pixel, the 2x shot averaged down, has its like
    // within a pixel at 96 dpi, both ways round.
    const QImage halved = dense.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int distance = std::max(NearestDistance(halved, natural.image, x, y),
                                          NearestDistance(natural.image, halved, x, y));
            if (distance > worst) {
                worst = distance;
                worstAt = QPoint(x, y);
            }
        }
    qInfo("%s: %d picture pixels doubled exactly; elsewhere at most %d grey levels apart, at (%d, %d)",
          qPrintable(window), picturePixels, worst, worstAt.x(), worstAt.y());
    QVERIFY2(worst <= kGreyTolerance,
             qPrintable(
                 QStringLiteral("%1 grey levels at (%2, %3)").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
}

void TstDensity::nothingNewlyCutOff_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("scale");
    for (const QString &scale : kScales.mid(1))
        for (const QString &window : Windows())
            QTest::newRow(qPrintable(window + QLatin1Char('@') + scale)) << window << scale;
}

void TstDensity::nothingNewlyCutOff()
{
    QFETCH(QString, window);
    QFETCH(QString, scale);
    const Shots natural = Load(QStringLiteral("1"), window);
    const Shots dense = Load(scale, window);
    QVERIFY(!natural.report.isEmpty() && !dense.report.isEmpty());
    // At a fractional factor Qt asks the window manager for window sizes in
    // steps of its one-pixel increment scaled and rounded (2 device pixels at
    // 1.5x), so a window whose size comes to an odd number of device pixels
    // is given one less: its last row or column, the window colour or a
    // picture's blank margin at 96 dpi.
    const QSize size = SizeOf(natural.report);
    const QSize denseSize = SizeOf(dense.report);
    QVERIFY2(
        denseSize.width() >= size.width() - 1 && denseSize.height() >= size.height() - 1 &&
            denseSize.width() <= size.width() && denseSize.height() <= size.height(),
        qPrintable(QStringLiteral("%1x%2 at %3x").arg(denseSize.width()).arg(denseSize.height()).arg(scale)));
    // The same parts of the pictures show, and the same are cut off.
    const QRect both(QPoint(0, 0), size.boundedTo(denseSize));
    QCOMPARE(PictureRegion(dense.report) & both, PictureRegion(natural.report) & both);
    const QStringList cutAtNatural = natural.report[QStringLiteral("cut")].toVariant().toStringList();
    const QStringList cutDense = dense.report[QStringLiteral("cut")].toVariant().toStringList();
    QStringList linesAtNatural;
    for (const QString &line : cutAtNatural)
        linesAtNatural << line.section(QLatin1Char(' '), 0, 0);
    QStringList newlyCut;
    for (const QString &line : cutDense)
        if (!linesAtNatural.contains(line.section(QLatin1Char(' '), 0, 0)))
            newlyCut << line;
    qInfo("%s at %sx: cut off at 1x: %s", qPrintable(window), qPrintable(scale),
          qPrintable(cutAtNatural.join(QStringLiteral("; "))));
    QVERIFY2(newlyCut.isEmpty(), qPrintable(newlyCut.join(QStringLiteral("; "))));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--shoot") == 0) {
        int appArgc = 1;
        TApplication app(appArgc, argv);
        return Shoot(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TstDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_density.moc"
