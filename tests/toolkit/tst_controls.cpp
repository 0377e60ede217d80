// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "cp1251.h"
#include "jpegimage.h"
#include "sample_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// A bitmap of the given size: red with a one-pixel blue border, so that
// both its placement and its clipping show.
std::unique_ptr<TBitmap> FramedBitmap(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::red);
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    // The rectangle is one less than the size each way because a one-pixel pen draws its right and
    // bottom edges at x + width and y + height. For a 40x30 picture it covers columns 0 to 39 and
    // rows 0 to 29.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    // Painting ends before the image is handed on, so BitmapOf reads the finished frame.
    painter.end();
    return sample::BitmapOf(image);
}

} // namespace

// Checks the toolkit's controls by what they draw, hold and tell to accessibility, and the cp1251
// text functions by tables of examples. Qt Test runs each private slot as a test; a slot ending in
// _data fills the rows first, and the slot of the same name then runs once per row. The tests
// share no widgets: each builds its own form or window, so they can run alone or in any order.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so the look is in place before the first widget is built
    // and measured in pixels.
    void initTestCase() { TApplication::SetUpLook(); }

    void memoWrapsWithoutScrollBars();
    void editHasNoLengthLimit();
    void editDrawsAsQtLineEdit_data();
    void editDrawsAsQtLineEdit();
    void editClickPlacesCursorInScrolledText();
    void listBoxKeepsOrderAndScrollsOnOverflow_data();
    void listBoxKeepsOrderAndScrollsOnOverflow();
    void imageDrawsAtNaturalSizeClipped_data();
    void imageDrawsAtNaturalSizeClipped();
    void imageScalesWithLayout_data();
    void imageScalesWithLayout();
    void imageScalesSmoothlyByOtherFactors();
    void unreadablePictureStaysBlank_data();
    void unreadablePictureStaysBlank();
    void accessibleRolesAndTexts();
    void textsCompareByCodePageBytes_data();
    void textsCompareByCodePageBytes();
    void typedTextsCompareAsSeen_data();
    void typedTextsCompareAsSeen();
    void textsEncodeToCodePageBytes_data();
    void textsEncodeToCodePageBytes();
};

void TestControls::memoWrapsWithoutScrollBars()
{
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TMemo *memo = form.Memo1;
    // A child of a window that is not shown reports isVisible() as false whatever its settings, so
    // these two checks mean something only after the wait above.
    QCOMPARE(memo->verticalScrollBar()->isVisible(), false);
    QCOMPARE(memo->horizontalScrollBar()->isVisible(), false);
    QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(!memo->isReadOnly());
    // Many lines: still no scroll bar, and the text is all there.
    memo->setFocus();
    // Typing starts after the text the form already holds, so no stored line is split.
    memo->moveCursor(QTextCursor::End);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClicks(memo, QStringLiteral("line"));
        QTest::keyClick(memo, Qt::Key_Return);
    }
    QCOMPARE(memo->verticalScrollBar()->isVisible(), false);
    // The count covers the whole text, so it holds only while the memo's stored text has no "line"
    // of its own.
    QCOMPARE(memo->Text().count(QStringLiteral("line")), 12);
    // Stored and typed lines alike are 13 px apart.
    const QAbstractTextDocumentLayout *layout = memo->document()->documentLayout();
    const QTextBlock first = memo->document()->firstBlock();
    QTextBlock block = first;
    // Tops are measured from the first block, so the document's margin cancels out: block 7 must
    // start 91 px below block 0. A block that wrapped onto a second line would push the next ones
    // down and fail here. The twelve Return presses ensure that blocks 1 to 7 exist.
    for (int line = 1; line < 8; ++line) {
        block = block.next();
        QCOMPARE(layout->blockBoundingRect(block).top() - layout->blockBoundingRect(first).top(),
                 13.0 * line);
    }
}

void TestControls::editHasNoLengthLimit()
{
    TSampleForm form;
    // 40000 characters is more than 32767, the length at which a QLineEdit stops by default.
    const QString longText(40000, u'ж');
    form.Edit1->setText(longText);
    QCOMPARE(form.Edit1->Text(), longText);
    // The control keeps its height however long its text is.
    QCOMPARE(form.Edit1->height(), 21);
}

namespace {

// Keys as one letter each: E End, H Home, l Left, r Right, L and R the same
// with Shift, x types a letter, b Backspace.
void Press(QWidget *edit, const QString &keys)
{
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case 'E':
            QTest::keyClick(edit, Qt::Key_End);
            break;
        case 'H':
            QTest::keyClick(edit, Qt::Key_Home);
            break;
        case 'l':
            QTest::keyClick(edit, Qt::Key_Left);
            break;
        case 'r':
            QTest::keyClick(edit, Qt::Key_Right);
            break;
        case 'L':
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
            break;
        case 'R':
            QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
            break;
        case 'x':
            // The letter that arrives is a "z"; the "x" in the key string only means that some
            // letter is typed.
            QTest::keyClick(edit, Qt::Key_Z);
            break;
        case 'b':
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        default:
            // QFAIL returns from this helper only: the test is marked as failed, but the caller
            // carries on after its call to Press.
            QFAIL(qPrintable(QStringLiteral("unknown key %1").arg(key)));
        }
        // Qt's line edit scrolls only when it paints; paint after every key
        // as a window on screen would.
        edit->repaint();
    }
}

// A text far longer than the edit is wide, different everywhere along it.
QString LongText(const QString &unit, int length)
{
    // The running number makes each stretch unique: "Антон" gives "Антон0 Антон1 Антон2 ". A view
    // scrolled to the wrong place then shows other digits and cannot pass for the right one. Each
    // turn adds at least a digit and a space, so the loop ends even for an empty unit.
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += unit + QString::number(i) + u' ';
    // The cut gives exactly the length asked for, even in the middle of a unit, so tests can count
    // cursor positions from it.
    return text.left(length);
}

} // namespace

void TestControls::editDrawsAsQtLineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    // 3000 characters puts these rows over the limit of 1000 at which the test switches to full
    // hinting.
    const QString cyrillic = LongText(QString::fromUtf8("Андрей"), 3000);
    const QString mixed = LongText(QString::fromUtf8("Алекс, DCBA, ¬ё;"), 3000);
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("short, cursor at the end") << QString::fromUtf8("Алекс") << u"E"_qs;
    // Home and three Shift+Right select "Але" and leave the cursor at 3, the right end of the
    // selection.
    QTest::newRow("short, part selected") << QString::fromUtf8("Алекс 0011") << u"HRRR"_qs;
    QTest::newRow("short, cursor in the middle") << QString::fromUtf8("Сталкер") << u"Elll"_qs;
    QTest::newRow("long, end") << cyrillic << u"E"_qs;
    QTest::newRow("long, home") << cyrillic << u"EH"_qs;
    // Sixty steps back from 3000 leave the cursor at 2940, so the view has to follow it to the
    // left.
    QTest::newRow("long, back past the left edge") << cyrillic << u"E"_qs + QString(60, u'l');
    QTest::newRow("long, on past the right edge") << cyrillic << u"H"_qs + QString(60, u'r');
    // The selection runs from 2960 to 3000 with the cursor at its left end.
    QTest::newRow("long, selection over the left edge") << cyrillic << u"E"_qs + QString(40, u'L');
    QTest::newRow("long, typed at the end") << cyrillic << u"Exxxxx"_qs;
    QTest::newRow("long, erased at the end") << cyrillic << u"E"_qs + QString(30, u'b');
    // The cursor goes back to 2975 and ten characters before it are erased, which leaves 2990
    // characters and the cursor at 2965, with text still on both sides.
    QTest::newRow("long, erased inside") << cyrillic << u"E"_qs + QString(25, u'l') + QString(10, u'b');
    QTest::newRow("long, Latin and signs, end") << mixed << u"E"_qs;
    // The cursor turns round inside the text, from 3000 to 2950 and on to 2970, so the picture
    // depends on how the view scrolled on the way and not only on where the cursor ends.
    QTest::newRow("long, Latin and signs, back and on")
        << mixed << u"E"_qs + QString(50, u'l') + QString(20, u'r');
}

// The edit paints itself (see TEdit); whatever the keys did, it shows what
// Qt's own line edit shows in its place, pixel for pixel.
void TestControls::editDrawsAsQtLineEdit()
{
    QFETCH(QString, text);
    QFETCH(QString, keys);
    // A steady caret, so that both show it at the same moment.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    // The flash time belongs to the whole application. The guard puts it back even when a failed
    // check returns early, so later tests are not affected.
    const auto restore = qScopeGuard([&] { hints->setCursorFlashTime(flashTime); });

    TSampleForm form;
    // Where the edit lays out a stretch from inside a long text, its glyphs
    // sit where Qt's do only if the advances are whole pixels; with
    // fractional ones they may fall a fraction of a pixel apart and smooth
    // differently. Full hinting gives whole-pixel advances.
    if (text.size() > 1000) {
        // The font is set on the form before the QLineEdit is created as its child, so that the
        // child takes it over from its parent. The short rows keep the font as it is.
        QFont font = form.font();
        font.setHintingPreference(QFont::PreferFullHinting);
        form.setFont(font);
    }
    TEdit *edit = form.Edit1;
    auto *qt = new QLineEdit(&form);
    // Same size, 30 px lower: with an edit 21 px high the two do not overlap, and their pictures
    // can be compared pixel by pixel.
    qt->setGeometry(edit->geometry().translated(0, 30));
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QList<QImage> shots;
    // One generic lambda drives both widgets, so they get the same calls in the same order.
    const auto shoot = [&](auto *line) {
        line->setText(text);
        line->setFocus();
        // On failure this returns from the lambda only and no picture is added. The check on the
        // number of shots below then stops the test before it reads a picture that is not there.
        QTRY_VERIFY(line->hasFocus());
        line->repaint();
        Press(line, keys);
        // The picture is taken while this widget still has the focus, so the caret and the
        // selection are in it.
        shots << line->grab().toImage();
    };
    shoot(edit);
    shoot(qt);
    QCOMPARE(shots.size(), 2);
    // Text and cursor are compared before the pictures, so a failure tells an editing difference
    // from a drawing one.
    QCOMPARE(edit->text(), qt->text());
    QCOMPARE(edit->cursorPosition(), qt->cursorPosition());
    QCOMPARE(shots[0], shots[1]);
}

// A click lands on the character under the mouse in the scrolled view.
void TestControls::editClickPlacesCursorInScrolledText()
{
    TSampleForm form;
    TEdit *edit = form.Edit1;
    const QString text = LongText(QString::fromUtf8("Антон"), 5000);
    edit->setText(text);
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    // The middle of 5000 characters is far outside what fits from the start of the text, so the
    // view must have scrolled.
    edit->setCursorPosition(2500);
    // The edit is painted before its caret is asked for, so the rectangle belongs to a view drawn
    // with the cursor at 2500.
    edit->repaint();
    // The cursor now stands at the right edge; a click a little left of it
    // goes back a few characters, not to the start of the text.
    const int caretX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // The click below is placed relative to the caret, so the caret must first be known to lie
    // inside the edit.
    QVERIFY2(caretX > 0 && caretX < edit->width(), qPrintable(QString::number(caretX)));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(caretX - 30, edit->height() / 2));
    // Only 2481 to 2499 pass. A click worked out as if the view started at character 0 would give
    // a small number instead.
    QVERIFY2(edit->cursorPosition() < 2500 && edit->cursorPosition() > 2480,
             qPrintable(QString::number(edit->cursorPosition())));
    QCOMPARE(edit->text(), text);
}

void TestControls::listBoxKeepsOrderAndScrollsOnOverflow_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fitting");
    // Lines are 13 px apart, as the test checks. Four take 52 of the 57 px and a fifth would need
    // 65; thirty take 390 of the 398 px and one more would need 403. Each height is thus the edge
    // between no scroll bar and a scroll bar.
    QTest::newRow("57 px, four lines") << 57 << 4;
    QTest::newRow("398 px, thirty lines") << 398 << 30;
}

void TestControls::listBoxKeepsOrderAndScrollsOnOverflow()
{
    QFETCH(int, height);
    QFETCH(int, fitting);
    QWidget window;
    // High enough for the taller list, which ends at 4 + 398 = 402.
    window.resize(200, 420);
    const ControlLayout row{.kind = ControlKind::ListBox,
                            .name = "ListBox1",
                            .left = 4,
                            .top = 4,
                            .width = 121,
                            .height = height,
                            .tabOrder = 0};
    // The list is declared after its parent window, so it is destroyed first and leaves the
    // window's children. In the other order the window would delete an object that lives on the
    // stack.
    TListBox list(&window, row);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList lines;
    for (int i = 0; i < fitting; ++i) {
        // The numbers count down, "4", "3", "2", "1" in the short list, so a list that sorted its
        // items would be caught.
        lines << QString::number(fitting - i);
        list.Items().Add(lines.last());
    }
    QCOMPARE(list.Items().ToList(), lines);
    QCOMPARE(list.visualItemRect(list.item(1)).top() - list.visualItemRect(list.item(0)).top(), 13);
    // An item view may lay out new items only when the event loop runs, so the scroll bar's state
    // is polled instead of read once.
    QTRY_COMPARE(list.verticalScrollBar()->isVisible(), false);
    list.Items().Add(QStringLiteral("one more"));
    QTRY_COMPARE(list.verticalScrollBar()->isVisible(), true);
    // Assign replaces what the list held: one item is left of five or thirty-one, and the scroll
    // bar goes again.
    list.Items().Assign({QStringLiteral("x")});
    QCOMPARE(list.Items().Count(), 1);
    QTRY_COMPARE(list.verticalScrollBar()->isVisible(), false);
}

void TestControls::imageDrawsAtNaturalSizeClipped_data()
{
    QTest::addColumn<QSize>("pictureSize");
    // The first picture must be cut off at the control's edges; the second must leave the rest of
    // the control in the window colour.
    QTest::newRow("larger than the control") << QSize(150, 90);
    QTest::newRow("smaller than the control") << QSize(40, 30);
}

void TestControls::imageDrawsAtNaturalSizeClipped()
{
    QFETCH(QSize, pictureSize);
    TSampleForm form;
    form.Image1->Picture().Assign(FramedBitmap(pictureSize));
    // grab() draws a widget that is not on screen as well, so the form need not be shown.
    const QImage shot = form.grab().toImage();
    const QRect bounds = form.Image1->geometry();
    const QColor window = form.palette().color(QPalette::Window);
    // The scan takes in one pixel beyond the control on every side, so drawing outside its bounds
    // is noticed too.
    for (int y = bounds.top() - 1; y <= bounds.bottom() + 1; ++y) {
        for (int x = bounds.left() - 1; x <= bounds.right() + 1; ++x) {
            const QPoint inPicture(x - bounds.left(), y - bounds.top());
            QColor expected;
            // The order of the cases matters: a pixel outside the control or the picture is window
            // colour before the frame is considered. With the 40x30 picture column 39 is blue and
            // column 40 is window; with a picture wider than the control the right frame edge lies
            // outside and is not expected.
            if (!bounds.contains(x, y) || !QRect(QPoint(0, 0), pictureSize).contains(inPicture))
                expected = window;
            else if (inPicture.x() == 0 || inPicture.y() == 0 || inPicture.x() == pictureSize.width() - 1 ||
                     inPicture.y() == pictureSize.height() - 1)
                expected = Qt::blue;
            else
                expected = Qt::red;
            // A plain comparison with QFAIL is used so that the message names the pixel.
            if (shot.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestControls::imageScalesWithLayout_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("scale");
    QTest::newRow("larger than the control, 2x") << QSize(150, 90) << 2;
    QTest::newRow("smaller than the control, 2x") << QSize(40, 30) << 2;
    QTest::newRow("larger than the control, 3x") << QSize(150, 90) << 3;
}

// On a screen of twice (three times) the density the picture is exactly the
// 96-dpi one with every pixel doubled (tripled), cut off where the scaled
// control ends: the same part of it shows.
void TestControls::imageScalesWithLayout()
{
    QFETCH(QSize, pictureSize);
    QFETCH(int, scale);
    TSampleForm form;
    form.Image1->Picture().Assign(FramedBitmap(pictureSize));
    // QImage comparison also looks at the format, so this picture is brought to the format of the
    // one rendered below.
    const QImage natural = form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage dense(form.Image1->size() * scale, QImage::Format_RGB32);
    // With the ratio set, render() takes the image to be as large as the control in logical pixels
    // and paints with the given number of device pixels for each.
    dense.setDevicePixelRatio(scale);
    form.Image1->render(&dense);
    // The ratio is part of what QCOMPARE checks for images; the expected picture has 1.
    dense.setDevicePixelRatio(1);
    // Fast transformation repeats pixels without blending them, which gives exact blocks of scale
    // by scale.
    QCOMPARE(dense, natural.scaled(natural.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// At a factor that is not whole the picture is smoothed, but still covers
// its scaled place: its frame at the scaled corners, the window colour past
// its scaled size.
void TestControls::imageScalesSmoothlyByOtherFactors()
{
    TSampleForm form;
    form.Image1->Picture().Assign(FramedBitmap(QSize(40, 30)));
    const qreal scale = 1.5;
    // The 40x30 picture should cover 60x45 device pixels here, columns 0 to 59 and rows 0 to 44.
    QImage dense((QSizeF(form.Image1->size()) * scale).toSize(), QImage::Format_RGB32);
    dense.setDevicePixelRatio(scale);
    form.Image1->render(&dense);
    dense.setDevicePixelRatio(1);
    const QColor window = form.palette().color(QPalette::Window);
    QCOMPARE(dense.pixelColor(30, 22), QColor(Qt::red));
    // Smoothing may mix some red into the frame, so the edges only have to be clearly blue, not
    // pure blue.
    QCOMPARE(dense.pixelColor(0, 22).blue() > 128, true);
    QCOMPARE(dense.pixelColor(30, 0).blue() > 128, true);
    // Column 61 and row 46 are the second ones past the picture, which leaves one pixel for a
    // smoothed edge.
    QCOMPARE(dense.pixelColor(61, 22), window);
    QCOMPARE(dense.pixelColor(30, 46), window);
    // Smoothed: somewhere along the frame's inner edge blue and red mix.
    bool mixed = false;
    // Device row 1 has its centre at 1.5 / 1.5 = 1.0 in the picture, just where the blue row 0
    // meets the red row 1. Pure red or pure blue fails one of the two limits, so only a blend
    // counts.
    for (int x = 0; x < 60 && !mixed; ++x) {
        const QColor c = dense.pixelColor(x, 1);
        mixed = c.red() > 32 && c.blue() > 32;
    }
    QVERIFY(mixed);
}

void TestControls::unreadablePictureStaysBlank_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("jpeg");
    QByteArray valid;
    {
        // The inner block closes the buffer before its bytes are cut up below.
        QBuffer buffer(&valid);
        buffer.open(QIODevice::WriteOnly);
        QImage(16, 16, QImage::Format_RGB888).save(&buffer, "BMP");
    }
    QTest::newRow("empty bitmap") << QByteArray() << false;
    // A BMP file of this kind has 54 bytes of headers: 40 bytes break off inside them, and 54 in
    // the next row end just before the first pixel.
    QTest::newRow("truncated bitmap") << valid.left(40) << false;
    QTest::newRow("bitmap header only") << valid.left(54) << false;
    QTest::newRow("garbage as bitmap") << QByteArray(300, '\x5a') << false;
    // The length is given because the literal's closing zero byte belongs to the data: four bytes,
    // seven letters and the zero make 12.
    QTest::newRow("garbage as jpeg") << QByteArray("\xff\xd8\xff\xe0garbage", 12) << true;
    QTest::newRow("empty jpeg") << QByteArray() << true;
}

void TestControls::unreadablePictureStaysBlank()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, jpeg);
    TSampleForm form;
    if (jpeg) {
        auto picture = std::make_unique<TJPEGImage>();
        // Whatever the loader leaves behind is assigned to the control, so the outcome is judged
        // by the drawing and by Size() below.
        picture->LoadFromData(bytes);
        form.Image1->Picture().Assign(std::move(picture));
    } else {
        auto picture = std::make_unique<TBitmap>();
        picture->LoadFromData(bytes);
        form.Image1->Picture().Assign(std::move(picture));
    }
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    const QRect bounds = form.Image1->geometry();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            QCOMPARE(shot.pixelColor(x, y), form.palette().color(QPalette::Window));
    // The graphic is still there, as an empty one of 0 by 0, so code that asks for its size needs
    // no special case.
    QCOMPARE(form.Image1->Picture().Graphic()->Size(), QSize(0, 0));
    // The rest of the window keeps working.
    QTest::mouseClick(form.RadioGroup1->Button(1), Qt::LeftButton);
    QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
}

void TestControls::accessibleRolesAndTexts()
{
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A null name means that the row does not check the name.
    struct Expected {
        QObject *object;
        QAccessible::Role role;
        QString name;
    };
    const Expected expected[] = {
        {form.Label1, QAccessible::StaticText, QString::fromUtf8("Надпись в одну строку")},
        {form.RadioGroup1, QAccessible::Grouping, QString::fromUtf8("Выбор")},
        {form.RadioGroup1->Button(0), QAccessible::RadioButton, QString::fromUtf8("первый")},
        {form.Memo1, QAccessible::EditableText, QString()},
        {form.Edit1, QAccessible::EditableText, QString()},
        {form.ListBox1, QAccessible::List, QString()},
        {form.Button1, QAccessible::Button, QString::fromUtf8("далее")},
        {form.Image1, QAccessible::Graphic, QString()},
    };
    for (const Expected &e : expected) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e.object);
        QVERIFY2(iface, qPrintable(e.object->objectName()));
        QCOMPARE(iface->role(), e.role);
        if (!e.name.isNull())
            QCOMPARE(iface->text(QAccessible::Name), e.name);
    }
    // A screen reader can press the button and select an item.
    QAccessibleInterface *radio = QAccessible::queryAccessibleInterface(form.RadioGroup1->Button(2));
    QVERIFY(radio->actionInterface());
    const QStringList actions = radio->actionInterface()->actionNames();
    QVERIFY2(!actions.isEmpty(), "no action on a radio item");
    // The action is taken from the object's own list, so the test depends on no particular action
    // name.
    radio->actionInterface()->doAction(actions.first());
    QCOMPARE(form.RadioGroup1->ItemIndex(), 2);
    // The accessible state must agree with the group's index after the action.
    QVERIFY(radio->state().checked);
    QAccessibleInterface *memo = QAccessible::queryAccessibleInterface(form.Memo1);
    QVERIFY(memo->textInterface());
    // The end offset is exclusive, so this reads the first five characters.
    QCOMPARE(memo->textInterface()->text(0, 5), QStringLiteral("begin"));
}

void TestControls::textsCompareByCodePageBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("same");
    QTest::newRow("identical Cyrillic") << QString::fromUtf8("Алекс") << QString::fromUtf8("Алекс") << true;
    // The look-alikes have bytes of their own: the encoding rows below give D1 C2 C0 for Cyrillic
    // "СВА", while Latin "DCBA" keeps its ASCII bytes.
    QTest::newRow("Cyrillic look-alikes") << QString::fromUtf8("DСВА") << QStringLiteral("DCBA") << false;
    QTest::newRow("case differs") << QString::fromUtf8("алекс") << QString::fromUtf8("Алекс") << false;
    QTest::newRow("trailing space") << QStringLiteral("0011 ") << QStringLiteral("0011") << false;
    QTest::newRow("not sign and yo") << QString::fromUtf8("¬ё") << QString::fromUtf8("¬ё") << true;
    // A text without code-page bytes equals nothing, not even itself. The next row would pass as
    // equal if such characters were replaced by "?".
    QTest::newRow("outside the code page") << QString::fromUtf8("✓") << QString::fromUtf8("✓") << false;
    QTest::newRow("question mark is no wildcard") << QStringLiteral("?") << QString::fromUtf8("✓") << false;
    QTest::newRow("both empty") << QString() << QString() << true;
}

void TestControls::textsCompareByCodePageBytes()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, same);
    QCOMPARE(cp1251::sameBytes(typed, expected), same);
    // Equal bytes are what sameBytes compares, both ways round.
    QCOMPARE(cp1251::sameBytes(expected, typed), same);
}

void TestControls::typedTextsCompareAsSeen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("same");
    const auto row = [](const char *tag, const QString &typed, const QString &expected, bool same) {
        QTest::newRow(tag) << typed << expected << same;
    };
    row("plain", u"Антон"_s, u"Антон"_s, true);
    row("zero-width space", u"0011\u200B"_s, u"0011"_s, true);
    row("soft hyphen", u"Ал\u00ADекс"_s, u"Алекс"_s, true);
    row("word joiner", u"Стал\u2060кер"_s, u"Сталкер"_s, true);
    row("byte-order mark", u"\uFEFFАнтон"_s, u"Антон"_s, true);
    row("left-to-right mark", u"\u200EDCBA"_s, u"DCBA"_s, true);
    // These characters take two UTF-16 units each, so they have to be recognised as code points
    // and not unit by unit.
    row("tag characters beyond the first plane", u"A\U000E0072\U000E0075"_s, u"A"_s, true);
    row("й as и and a breve", u"Андреи\u0306"_s, u"Андрей"_s, true);
    row("ё as е and a diaeresis", u"е\u0308ж"_s, u"ёж"_s, true);
    // The format character has to go before letter and mark are joined, or it would keep them
    // apart.
    row("format character between letter and mark", u"и\u200B\u0306"_s, u"й"_s, true);
    row("only format characters", u"\u200B\uFEFF"_s, QString(), true);
    // The combining acute does draw something and the code page has no "á", so the mark must not
    // be dropped to make a plain "a".
    row("mark that makes no code-page letter", u"a\u0301"_s, u"a"_s, false);
    row("no-break space is no space", u"0011\u00A0"_s, u"0011 "_s, false);
    row("case still decides", u"\u00ADантон"_s, u"Антон"_s, false);
    row("look-alikes still decide", u"D\u0421BA\u200B"_s, u"DCBA"_s, false);
    row("outside the code page still decides", u"Антон\u4E2D\u200B"_s, u"Антон"_s, false);
    // Half a surrogate pair is not an invisible character: dropped, it would make this text equal
    // to the empty one.
    row("lone surrogate", QString(QChar(0xD800)), QString(), false);
}

// Typed answers compare as the pupil sees them: characters that draw
// nothing go, a letter and its combining mark count as the one letter.
void TestControls::typedTextsCompareAsSeen()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, same);
    QCOMPARE(cp1251::sameTyped(typed, expected), same);
    QCOMPARE(cp1251::sameTyped(expected, typed), same);
}

void TestControls::textsEncodeToCodePageBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodes");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Latin letters") << QStringLiteral("DCBA") << true << QByteArray("DCBA");
    QTest::newRow("Cyrillic look-alikes") << QString::fromUtf8("СВА") << true << QByteArray("\xd1\xc2\xc0");
    QTest::newRow("first and last Cyrillic letters")
        << QString::fromUtf8("Ая") << true << QByteArray("\xc0\xff");
    QTest::newRow("yo, small and capital") << QString::fromUtf8("ёЁ") << true << QByteArray("\xb8\xa8");
    QTest::newRow("not sign") << QString::fromUtf8("¬") << true << QByteArray("\xac");
    QTest::newRow("numero sign") << QString::fromUtf8("№") << true << QByteArray("\xb9");
    QTest::newRow("quote and trailing space") << QStringLiteral("\" ") << true << QByteArray("\" ");
    QTest::newRow("empty") << QString() << true << QByteArray();
    // One character outside the code page fails the whole text; the "a" before it is not returned
    // alone.
    QTest::newRow("check mark") << QString::fromUtf8("a✓") << false << QByteArray();
    QTest::newRow("Latin-1 letter outside the code page") << QString::fromUtf8("é") << false << QByteArray();
    QTest::newRow("Chinese after Cyrillic") << QString::fromUtf8("Алекс中") << false << QByteArray();
}

// One byte per character where the code page holds it; nothing at all,
// rather than a '?', where it does not.
void TestControls::textsEncodeToCodePageBytes()
{
    QFETCH(QString, text);
    QFETCH(bool, encodes);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> encoded = cp1251::encode(text);
    QCOMPARE(encoded.has_value(), encodes);
    // Reading an optional that holds nothing is undefined, so bytes are compared only where a
    // result is expected. The empty text does have a result, an array of no bytes.
    if (encodes)
        QCOMPARE(*encoded, bytes);
}

// The macro supplies main() with the application object that widgets need. The moc output is
// included afterwards because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
