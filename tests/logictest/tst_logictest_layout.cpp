#include "logic_windows.h"

#include "checks.h"
#include "text.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace logictest;

namespace {

// Every control of every window as the test block stores it, in stored
// order: window, name, class, left, top, width, height, tab order (-1 for
// none) and word wrap.
struct ControlRow {
    int window;
    const char *name;
    const char *kind;
    int left;
    int top;
    int width;
    int height;
    int tabOrder;
    bool wordWrap;
};

const ControlRow kControls[] = {
    {1, "Label1", "TLabel", 40, 111, 421, 13, -1, false},
    {1, "Label2", "TLabel", 40, 130, 90, 13, -1, false},
    {1, "Label3", "TLabel", 39, 149, 91, 13, -1, false},
    {1, "Label4", "TLabel", 159, 130, 57, 13, -1, false},
    {1, "Label5", "TLabel", 159, 149, 81, 13, -1, false},
    {1, "Label6", "TLabel", 39, 247, 436, 26, -1, true},
    {1, "Image1", "TImage", 72, 279, 81, 82, -1, false},
    {1, "Label7", "TLabel", 47, 367, 202, 13, -1, false},
    {1, "Label8", "TLabel", 72, 386, 64, 13, -1, false},
    {1, "Label9", "TLabel", 72, 405, 72, 13, -1, false},
    {1, "Label10", "TLabel", 72, 424, 64, 13, -1, false},
    {1, "Label11", "TLabel", 72, 443, 56, 13, -1, false},
    {1, "RadioGroup1", "TRadioGroup", 40, 24, 433, 81, 0, false},
    {1, "RadioGroup2", "TRadioGroup", 39, 168, 433, 65, 1, false},
    {1, "Button1", "TButton", 408, 419, 75, 25, 2, false},
    {1, "RadioGroup3", "TRadioGroup", 171, 386, 126, 63, 3, false},
    {2, "Label1", "TLabel", 64, 24, 395, 13, -1, false},
    {2, "Label2", "TLabel", 88, 36, 326, 13, -1, false},
    {2, "Label3", "TLabel", 88, 48, 311, 13, -1, false},
    {2, "Label4", "TLabel", 88, 67, 294, 13, -1, false},
    {2, "Label5", "TLabel", 86, 86, 506, 39, -1, true},
    {2, "RadioGroup1", "TRadioGroup", 86, 131, 185, 105, 0, false},
    {2, "RadioGroup2", "TRadioGroup", 64, 242, 530, 105, 1, false},
    {2, "Button1", "TButton", 520, 368, 75, 25, 2, false},
    {3, "Label1", "TLabel", 24, 111, 584, 26, -1, true},
    {3, "Label2", "TLabel", 24, 239, 338, 13, -1, false},
    {3, "Label3", "TLabel", 24, 258, 512, 13, -1, false},
    {3, "RadioGroup1", "TRadioGroup", 24, 8, 545, 97, 0, false},
    {3, "RadioGroup2", "TRadioGroup", 24, 143, 545, 90, 1, false},
    {3, "RadioGroup3", "TRadioGroup", 24, 277, 409, 92, 2, false},
    {3, "Button1", "TButton", 504, 352, 75, 25, 3, false},
    {4, "Label1", "TLabel", 8, 8, 536, 26, -1, true},
    {4, "Label2", "TLabel", 8, 135, 562, 13, -1, false},
    {4, "Label3", "TLabel", 8, 242, 474, 26, -1, true},
    {4, "RadioGroup1", "TRadioGroup", 24, 40, 377, 89, 0, false},
    {4, "RadioGroup2", "TRadioGroup", 24, 154, 169, 82, 1, false},
    {4, "RadioGroup3", "TRadioGroup", 40, 272, 185, 105, 2, false},
    {4, "Button1", "TButton", 496, 360, 75, 25, 3, false},
    {5, "Label1", "TLabel", 16, 16, 509, 26, -1, true},
    {5, "Label2", "TLabel", 16, 144, 572, 26, -1, true},
    {5, "Label3", "TLabel", 16, 175, 564, 26, -1, true},
    {5, "Label4", "TLabel", 16, 199, 537, 26, -1, true},
    {5, "Label5", "TLabel", 16, 223, 512, 26, -1, true},
    {5, "Label6", "TLabel", 40, 255, 566, 26, -1, true},
    {5, "RadioGroup1", "TRadioGroup", 40, 47, 305, 74, 0, false},
    {5, "RadioGroup2", "TRadioGroup", 40, 286, 185, 105, 1, false},
    {5, "Button1", "TButton", 518, 352, 75, 25, 2, false},
    {6, "Label1", "TLabel", 24, 16, 524, 39, -1, true},
    {6, "Label2", "TLabel", 24, 143, 492, 26, -1, true},
    {6, "Label3", "TLabel", 32, 175, 372, 26, -1, true},
    {6, "Label4", "TLabel", 32, 207, 282, 13, -1, false},
    {6, "Label5", "TLabel", 24, 226, 447, 26, -1, true},
    {6, "RadioGroup1", "TRadioGroup", 24, 56, 305, 81, 0, false},
    {6, "RadioGroup2", "TRadioGroup", 40, 264, 289, 105, 1, false},
    {6, "Button1", "TButton", 494, 336, 75, 25, 2, false},
    {7, "Label1", "TLabel", 8, 8, 523, 78, -1, true},
    {7, "Label2", "TLabel", 16, 208, 549, 65, -1, true},
    {7, "RadioGroup1", "TRadioGroup", 16, 95, 185, 82, 0, false},
    {7, "RadioGroup2", "TRadioGroup", 16, 311, 185, 90, 1, false},
    {7, "Button1", "TButton", 464, 408, 75, 25, 2, false},
    {8, "Label1", "TLabel", 32, 8, 42, 13, -1, false},
    {8, "Label2", "TLabel", 24, 27, 507, 52, -1, true},
    {8, "Label3", "TLabel", 24, 136, 400, 26, -1, true},
    {8, "Label4", "TLabel", 24, 160, 119, 26, -1, true},
    {8, "Label5", "TLabel", 24, 192, 97, 13, -1, false},
    {8, "Label6", "TLabel", 24, 211, 521, 26, -1, true},
    {8, "Label7", "TLabel", 24, 288, 504, 78, -1, true},
    {8, "Edit1", "TEdit", 48, 87, 121, 21, 0, false},
    {8, "Edit2", "TEdit", 48, 247, 121, 21, 1, false},
    {8, "Edit3", "TEdit", 48, 372, 121, 21, 2, false},
    {8, "Button1", "TButton", 336, 400, 75, 25, 3, false},
    {9, "Label1", "TLabel", 8, 24, 423, 13, -1, false},
    {9, "Label2", "TLabel", 54, 43, 417, 26, -1, true},
    {9, "Label3", "TLabel", 54, 75, 439, 26, -1, true},
    {9, "Label4", "TLabel", 40, 103, 277, 13, -1, false},
    {9, "Label5", "TLabel", 54, 122, 491, 13, -1, false},
    {9, "Label6", "TLabel", 54, 141, 423, 39, -1, true},
    {9, "Label7", "TLabel", 8, 232, 478, 91, -1, true},
    {9, "Edit1", "TEdit", 54, 191, 121, 21, 0, false},
    {9, "Edit2", "TEdit", 64, 344, 121, 21, 1, false},
    {9, "Button1", "TButton", 411, 392, 75, 25, 2, false},
    {10, "Label1", "TLabel", 8, 24, 530, 65, -1, true},
    {10, "Edit1", "TEdit", 40, 104, 121, 21, 0, false},
    {10, "Button1", "TButton", 384, 102, 75, 25, 1, false},
    {11, "Label1", "TLabel", 16, 40, 83, 13, -1, false},
    {11, "Label2", "TLabel", 328, 40, 96, 13, -1, false},
    {11, "Label3", "TLabel", 16, 59, 137, 97, -1, false},
    {11, "ListBox2", "TListBox", 328, 59, 121, 398, 0, false},
    {11, "Button1", "TButton", 200, 8, 75, 25, 1, false},
};

const FormLayout &LayoutOf(int window)
{
    static const FormLayout *const layouts[] = {
        &TForm1::Layout, &TForm2::Layout, &TForm3::Layout, &TForm4::Layout,  &TForm5::Layout, &TForm6::Layout,
        &TForm7::Layout, &TForm8::Layout, &TForm9::Layout, &TForm10::Layout, &TForm11::Layout};
    return *layouts[window - 1];
}

// The stored controls in the order Tab visits them, the items of a radio
// group counted once.
QStringList TabSequence(const TForm *form)
{
    QStringList names;
    for (const QWidget *widget : form->TabOrder()) {
        const QString name = ControlName(widget);
        if (names.isEmpty() || names.last() != name)
            names << name;
    }
    return names;
}

// Every text a window shows: its title, captions, items and button texts.
QStringList TextsOf(const TForm *form)
{
    QStringList texts{form->Caption()};
    for (const QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *label = qobject_cast<const TLabel *>(child))
            texts << label->Caption();
        else if (auto *group = qobject_cast<const TRadioGroup *>(child))
            texts << group->title() << group->Items();
        else if (auto *button = qobject_cast<const TButton *>(child))
            texts << button->Caption();
    }
    return texts;
}

// Stored label widths come from the original face's metrics. The face in use
// is Tahoma too, but its Cyrillic runs up to 7 % wider over a whole line; a
// wrong face altogether lands far outside this.
constexpr int kWidthTolerance = 10;

enum class Where { Starts, Contains, Ends, Equals };

} // namespace

Q_DECLARE_METATYPE(Where)

class TestLogicLayout final : public QObject {
    Q_OBJECT
private slots:

    void init() { m_windows = std::make_unique<Windows>(); }
    void cleanup() { m_windows.reset(); }

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void storedOrder_data();
    void storedOrder();
    void texts_data();
    void texts();
    void answerControls_data();
    void answerControls();
    void emptyLabel();
    void listBoxLines_data();
    void listBoxLines();
    void codePage_data();
    void codePage();

private:
    std::unique_ptr<Windows> m_windows;
};

void TestLogicLayout::windows_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("Form1") << 1 << u"Блок \"Основы логики\""_s << QSize(541, 465);
    QTest::newRow("Form2") << 2 << u"страница 2"_s << QSize(602, 402);
    QTest::newRow("Form3") << 3 << u"страница 3"_s << QSize(629, 388);
    QTest::newRow("Form4") << 4 << u"страница 4"_s << QSize(593, 395);
    QTest::newRow("Form5") << 5 << u"страница 5"_s << QSize(616, 399);
    QTest::newRow("Form6") << 6 << u"страница 6"_s << QSize(594, 388);
    QTest::newRow("Form7") << 7 << u"страница 7"_s << QSize(576, 465);
    QTest::newRow("Form8") << 8 << u"страница 8"_s << QSize(573, 474);
    QTest::newRow("Form9, no space") << 9 << u"страница9"_s << QSize(553, 456);
    QTest::newRow("Form10") << 10 << u"страница 10"_s << QSize(565, 468);
    QTest::newRow("Form11") << 11 << u"Результат"_s << QSize(500, 483);
}

void TestLogicLayout::windows()
{
    QFETCH(int, window);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);
    TForm *form = m_windows->Form(window);
    QCOMPARE(form->Caption(), caption);
    QCOMPARE(form->size(), clientSize);
    // Created hidden; only the program's start shows the first one.
    QVERIFY(!form->isVisible());
}

void TestLogicLayout::controls_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("tabOrder");
    QTest::addColumn<bool>("wordWrap");
    for (const ControlRow &row : kControls)
        QTest::addRow("Form%d.%s", row.window, row.name)
            << row.window << QString::fromLatin1(row.name) << QString::fromLatin1(row.kind)
            << QRect(row.left, row.top, row.width, row.height) << row.tabOrder << row.wordWrap;
}

void TestLogicLayout::controls()
{
    QFETCH(int, window);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, bounds);
    QFETCH(int, tabOrder);
    QFETCH(bool, wordWrap);

    TForm *form = m_windows->Form(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto *control = Find<QWidget>(form, name);
    QVERIFY(control);
    QVERIFY(control->inherits(kind.toLatin1().constData()));
    QVERIFY(control->isVisible());

    if (auto *label = qobject_cast<TLabel *>(control)) {
        // A label keeps its place and sizes itself to its text, 13 px a line;
        // wrapped lines fit the stored width, and never take more lines than
        // the stored height, which would put the last one under the next
        // label or control.
        QCOMPARE(label->pos(), bounds.topLeft());
        QCOMPARE(label->WordWrap(), wordWrap);
        QCOMPARE(label->height(), kLineHeight * static_cast<int>(label->Lines().size()));
        if (wordWrap) {
            QVERIFY(label->Lines().size() >= 2);
            QVERIFY2(label->width() <= TLabel::FitWidth(bounds.width()),
                     qPrintable(u"width %1, stored %2"_s.arg(label->width()).arg(bounds.width())));
            QVERIFY2(label->height() <= bounds.height(),
                     qPrintable(u"height %1, stored %2"_s.arg(label->height()).arg(bounds.height())));
        } else {
            QCOMPARE(label->Lines().size(), 1);
            QCOMPARE(label->height(), kLineHeight);
            if (!label->Caption().isEmpty())
                QVERIFY2(std::abs(label->width() - bounds.width()) * 100 <= bounds.width() * kWidthTolerance,
                         qPrintable(u"width %1, stored %2"_s.arg(label->width()).arg(bounds.width())));
        }
    } else {
        QCOMPARE(control->geometry(), bounds);
        QVERIFY(!wordWrap);
    }

    const QStringList sequence = TabSequence(form);
    QCOMPARE(sequence.indexOf(name), tabOrder);
}

void TestLogicLayout::storedOrder_data()
{
    QTest::addColumn<int>("window");
    for (int window = 1; window <= kWindowCount; ++window)
        QTest::addRow("Form%d", window) << window;
}

// The table of each window lists its controls in the stored order: a later
// label is drawn over an earlier one where they overlap.
void TestLogicLayout::storedOrder()
{
    QFETCH(int, window);
    QStringList expected;
    for (const ControlRow &row : kControls)
        if (row.window == window)
            expected << QString::fromLatin1(row.name);
    QStringList stored;
    for (const ControlLayout &row : LayoutOf(window).controls)
        stored << QString::fromLatin1(row.name);
    QCOMPARE(stored, expected);
}

void TestLogicLayout::texts_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("item");
    QTest::addColumn<Where>("where");
    QTest::addColumn<QString>("fragment");

    // Question numbers: Latin A in A1 and A2 only, Cyrillic А and В elsewhere.
    QTest::newRow("A1 Latin") << 1 << "RadioGroup1" << -1 << Where::Starts << u"A1. Какое"_s;
    QTest::newRow("A2 Latin") << 1 << "Label1" << -1 << Where::Starts << u"A2. Какике"_s;
    QTest::newRow("A3 Cyrillic") << 1 << "Label6" << -1 << Where::Starts << u"\u04103. Символом Y"_s;
    QTest::newRow("A4 Cyrillic") << 2 << "Label1" << -1 << Where::Starts << u"\u04104. "_s;
    QTest::newRow("A5 Cyrillic") << 2 << "RadioGroup2" << -1 << Where::Starts << u"\u04105. "_s;
    QTest::newRow("A6 Cyrillic") << 3 << "RadioGroup1" << -1 << Where::Starts << u"\u04106. "_s;
    QTest::newRow("A7 Cyrillic") << 3 << "Label1" << -1 << Where::Starts << u"\u04107. "_s;
    QTest::newRow("A8 Cyrillic") << 3 << "Label2" << -1 << Where::Starts << u"\u04108. "_s;
    QTest::newRow("A9 Cyrillic") << 4 << "Label1" << -1 << Where::Starts << u"\u04109. "_s;
    QTest::newRow("A10 Cyrillic") << 4 << "Label2" << -1 << Where::Starts << u"\u041010. "_s;
    QTest::newRow("A11 Cyrillic") << 4 << "Label3" << -1 << Where::Starts << u"\u041011. "_s;
    QTest::newRow("A12 Cyrillic, two spaces") << 5 << "Label1" << -1 << Where::Starts << u"\u041012.  Из"_s;
    QTest::newRow("A13 Cyrillic, two spaces")
        << 5 << "Label2" << -1 << Where::Starts << u"\u041013.  В первом"_s;
    QTest::newRow("A14 Cyrillic") << 6 << "Label1" << -1 << Where::Starts << u"\u041014. "_s;
    QTest::newRow("A15 Cyrillic") << 6 << "Label2" << -1 << Where::Starts << u"\u041015. "_s;
    QTest::newRow("A16 Cyrillic") << 7 << "Label1" << -1 << Where::Starts << u"\u041016. "_s;
    QTest::newRow("A17 Cyrillic") << 7 << "Label2" << -1 << Where::Starts << u"\u041017. "_s;
    QTest::newRow("part B Cyrillic") << 8 << "Label1" << -1 << Where::Equals << u"ЧАСТЬ \u0412"_s;
    QTest::newRow("B1 Cyrillic") << 8 << "Label2" << -1 << Where::Starts << u"\u04121. "_s;
    QTest::newRow("B2 Cyrillic") << 8 << "Label3" << -1 << Where::Starts << u"\u04122. "_s;
    QTest::newRow("B3 Cyrillic") << 8 << "Label7" << -1 << Where::Starts << u"\u04123. "_s;
    QTest::newRow("B4 Cyrillic") << 9 << "Label1" << -1 << Where::Starts << u"\u04124. "_s;
    QTest::newRow("B5 Cyrillic") << 9 << "Label7" << -1 << Where::Starts << u"\u04125. "_s;
    QTest::newRow("B6 Cyrillic") << 10 << "Label1" << -1 << Where::Starts << u"\u04126. "_s;

    // Cyrillic letters among Latin ones, and the other way round.
    QTest::newRow("A1 Cyrillic K=0") << 1 << "RadioGroup1" << -1 << Where::Ends
                                     << u"при \u041A=0, L=1, M=0, N=1?"_s;
    QTest::newRow("A1 item Latin K") << 1 << "RadioGroup1" << 0 << Where::Equals
                                     << u"\u00AC(\u00ACK)^L v N ^ M"_s;
    QTest::newRow("A1 item 3") << 1 << "RadioGroup1" << 3 << Where::Equals
                               << u"N ^ (L v M v \u00AC(L^M)) v \u00ACM"_s;
    QTest::newRow("A2 expression") << 1 << "Label1" << -1 << Where::Ends
                                   << u"\u00AC( \u00ACX ^ \u00AC(Y ^Z))?"_s;
    QTest::newRow("A2 fourth expression")
        << 1 << "Label5" << -1 << Where::Equals << u"4) X v (\u00ACY ^ \u00ACZ)"_s;
    QTest::newRow("A3 yo") << 1 << "Label6" << -1 << Where::Contains << u"от тр\u0451х аргументов: a,b,c."_s;
    QTest::newRow("A5 formula") << 2 << "RadioGroup2" << -1 << Where::Ends
                                << u"\u00AC((X+y>0) v (X-Y>=2)) ^ (X*Y<=0) ?"_s;
    QTest::newRow("A6 two spaces") << 3 << "RadioGroup1" << -1 << Where::Ends
                                   << u"выражению  \u00AC(\u00ACA^\u00AC(B^C))"_s;
    QTest::newRow("A7 Cyrillic t after Z") << 3 << "Label1" << -1 << Where::Contains << u"X,Y,Z\u0442 НЕ"_s;
    QTest::newRow("A7 item 1") << 3 << "RadioGroup2" << 1 << Where::Equals << u"\u00AC(X^Y^Z)->(XvY)"_s;
    for (int item = 0; item < 4; ++item)
        QTest::addRow("A8 item %d Cyrillic s", item)
            << 3 << "RadioGroup3" << item << Where::Contains << u"чисел a,b \u0438 \u0441 "_s;
    QTest::newRow("A9 item 3")
        << 4 << "RadioGroup1" << 3 << Where::Equals
        << u"4) \u00AC(B=0 v C=0) ^ A=0 v \u00AC(A=0 vC=0) ^B=0 v \u00AC(A=0 v B=0)^C=0"_s;
    QTest::newRow("A12 item 2 without yo") << 5 << "RadioGroup1" << 2 << Where::Ends << u"Дядя Федор-нет"_s;
    QTest::newRow("A12 item 3 with yo") << 5 << "RadioGroup1" << 3 << Where::Starts << u"4)Дядя Ф\u0451дор"_s;
    QTest::newRow("A13 trailing two spaces") << 5 << "Label5" << -1 << Where::Ends << u"закончены.  "_s;
    QTest::newRow("A15 two spaces") << 6 << "Label3" << -1 << Where::Contains << u"плаванием\".  Вера:"_s;
    QTest::newRow("B1 Latin variables")
        << 8 << "Label2" << -1 << Where::Contains << u"переменных A,B,C,D, при"_s;
    QTest::newRow("B1 Cyrillic A, B, C, Latin D")
        << 8 << "Label2" << -1 << Where::Ends << u"\u0410=1\u0431 \u0412=0 \u0421=0 D=1."_s;
    QTest::newRow("B2 trailing space")
        << 8 << "Label4" << -1 << Where::Equals << u"Боб:\"Это сделал Джек\" Джек:\"Я не угонял\" "_s;
    QTest::newRow("B5 Latin skiers") << 9 << "Label7" << -1 << Where::Contains << u"лыжники A,B,C,D были"_s;
    QTest::newRow("B5 Cyrillic answers")
        << 9 << "Label7" << -1 << Where::Contains
        << u"\"\u0421 будет первым, а \u0410 четвертым\", \"D будет первым, а \u0412 вторым\", "
           u"\"D будет вторым, а \u0412 третьим\""_s;
    QTest::newRow("B5 Latin letters asked")
        << 9 << "Label7" << -1 << Where::Ends << u"буквы A,B,C,D в порядке уббывания."_s;

    // Captions of the radio groups and buttons.
    QTest::newRow("Form1 one-space caption") << 1 << "RadioGroup2" << -1 << Where::Equals << u" "_s;
    QTest::newRow("Form1 no caption") << 1 << "RadioGroup3" << -1 << Where::Equals << QString();
    QTest::newRow("Form2 no caption") << 2 << "RadioGroup1" << -1 << Where::Equals << QString();
    QTest::newRow("Form7 no caption") << 7 << "RadioGroup2" << -1 << Where::Equals << QString();
    QTest::newRow("Form1 button") << 1 << "Button1" << -1 << Where::Equals << u"далее"_s;
    QTest::newRow("Form9 button") << 9 << "Button1" << -1 << Where::Equals << u"далее"_s;
    QTest::newRow("Form10 button") << 10 << "Button1" << -1 << Where::Equals << u"ответить"_s;
    QTest::newRow("Form11 button") << 11 << "Button1" << -1 << Where::Equals << u"результат"_s;
    QTest::newRow("Form11 count heading") << 11 << "Label1" << -1 << Where::Equals << u"Верные ответы:"_s;
    QTest::newRow("Form11 error heading") << 11 << "Label2" << -1 << Where::Equals << u"Неверные ответы:"_s;
    QTest::newRow("Form11 empty label") << 11 << "Label3" << -1 << Where::Equals << QString();
}

// The letters that look alike are told apart by code point, written here
// independently of the windows' tables.
void TestLogicLayout::texts()
{
    QFETCH(int, window);
    QFETCH(QString, control);
    QFETCH(int, item);
    QFETCH(Where, where);
    QFETCH(QString, fragment);

    const TForm *form = m_windows->Form(window);
    QString text;
    if (auto *label = Find<TLabel>(form, control)) {
        text = label->Caption();
    } else if (auto *group = Find<TRadioGroup>(form, control)) {
        QCOMPARE(group->Count(), 4);
        text = item < 0 ? group->title() : group->Items().at(item);
    } else if (auto *button = Find<TButton>(form, control)) {
        text = button->Caption();
    } else {
        QFAIL("no such control");
    }

    const QString shown = u"text: \"%1\""_s.arg(text);
    switch (where) {
    case Where::Starts:
        QVERIFY2(text.startsWith(fragment), qPrintable(shown));
        break;
    case Where::Contains:
        QVERIFY2(text.contains(fragment), qPrintable(shown));
        break;
    case Where::Ends:
        QVERIFY2(text.endsWith(fragment), qPrintable(shown));
        break;
    case Where::Equals:
        QCOMPARE(text, fragment);
        break;
    }
}

void TestLogicLayout::answerControls_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("rightItem");

    // The item each question's key names, as the question shows it.
    const char16_t *const items[] = {
        u"N ^ (L v M v \u00AC(L^M)) v \u00ACM",
        u"2 и 3",
        u"1 и 3",
        u"шведская каравелла",
        u"X=-3 Y=1",
        u"Av(B^C)",
        u"\u00AC(X^Y^Z)->(XvY)",
        u"1)Произведение только одной пары из тр\u0451х чисел a,b и \u0441 не меньше 20",
        u"4) \u00AC(B=0 v C=0) ^ A=0 v \u00AC(A=0 vC=0) ^B=0 v \u00AC(A=0 v B=0)^C=0",
        u"2)M=-1 N=-1 P=0",
        u"2)\u00AC(X<=Y^Y<=Z)",
        u"4)Дядя Ф\u0451дор любит молоко, а Кот Матроскин-нет",
        u"2) второе задание",
        u"2) оба мальчика хорошисты",
        u"3)Он хорошист и занимается плаванием",
        u"1)Данил",
        u"4) Борис",
    };
    for (std::size_t slot = 0; slot < kKey.size(); ++slot)
        QTest::addRow("%s", kKey[slot].label)
            << static_cast<int>(slot)
            << (slot < std::size(items) ? QString::fromUtf16(items[slot]) : QString());
}

// The answer key names the control of each question and, for A1 ... A17, the
// item that the question's own text calls right.
void TestLogicLayout::answerControls()
{
    QFETCH(int, slot);
    QFETCH(QString, rightItem);
    const logic::Question &question = logic::QuestionTable[static_cast<std::size_t>(slot)];
    const KeyRow &key = kKey[static_cast<std::size_t>(slot)];
    QCOMPARE(QString::fromLatin1(question.window), QStringLiteral("Form%1").arg(key.window));
    const TForm *form = m_windows->Form(key.window);
    const QString name = QString::fromLatin1(question.control);
    if (rightItem.isEmpty()) {
        auto *edit = Find<TEdit>(form, name);
        QVERIFY(edit);
        QCOMPARE(edit->Text(), QString());
        QVERIFY(edit->maxLength() >= 32767);
    } else {
        auto *group = Find<TRadioGroup>(form, name);
        QVERIFY(group);
        QCOMPARE(group->ItemIndex(), -1);
        QCOMPARE(group->Count(), 4);
        QCOMPARE(group->Items().at(question.correctItem), rightItem);
    }
}

void TestLogicLayout::emptyLabel()
{
    Form11->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form11));
    TLabel *label = Form11->Label3;
    QCOMPARE(label->Caption(), QString());
    QCOMPARE(label->pos(), QPoint(16, 59));
    QCOMPARE(label->height(), kLineHeight);
    QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(u' '));
    // The result is written elsewhere; this label stays empty.
    QTest::mouseClick(Form11->Button1, Qt::LeftButton);
    QCOMPARE(label->Caption(), QString());
    QCOMPARE(Form11->ListBox2->Items().Count(), 23);
}

void TestLogicLayout::listBoxLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("23 lines of one result") << 23 << false;
    QTest::newRow("30 lines fill it") << 30 << false;
    QTest::newRow("31 lines overflow") << 31 << true;
    QTest::newRow("46 lines") << 46 << true;
}

// ListBox2 holds 30 whole lines before it needs its scroll bar.
void TestLogicLayout::listBoxLines()
{
    QFETCH(int, lines);
    QFETCH(bool, scrollBar);
    Form11->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form11));
    TListBox *list = Form11->ListBox2;
    QStringList texts;
    for (int i = 0; i < lines; ++i)
        texts << u"B%1"_s.arg(i);
    list->Items().Assign(texts);
    QTRY_COMPARE(list->verticalScrollBar()->isVisible(), scrollBar);
    QCOMPARE(list->viewport()->height() / kLineHeight, 30);
    for (int i = 0; i < std::min(lines, 30); ++i) {
        const QRect line = list->visualItemRect(list->item(i));
        QCOMPARE(line.height(), kLineHeight);
        QVERIFY(list->viewport()->rect().contains(line));
    }
}

void TestLogicLayout::codePage_data()
{
    QTest::addColumn<int>("window");
    for (int window = 1; window <= kWindowCount; ++window)
        QTest::addRow("Form%d", window) << window;
}

// Every text the windows show has a byte in code page 1251, "ё" and "¬"
// included.
void TestLogicLayout::codePage()
{
    QFETCH(int, window);
    const QStringList texts = TextsOf(m_windows->Form(window));
    QVERIFY(texts.size() > 2);
    for (const QString &text : texts) {
        const auto bytes = cp1251::encode(text);
        QVERIFY2(bytes.has_value(), qPrintable(text));
        QCOMPARE(bytes->size(), text.size());
    }
}

PROGRAM_TEST_MAIN(TestLogicLayout)
#include "tst_logictest_layout.moc"
