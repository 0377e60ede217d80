#include "algowindows.h"
#include "text.h"

#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace algo;

// The stored layout of every window as the pupil sees it: bounds, tab order,
// every text character for character, the labels sized to their text and
// the result list's scroll bar.
class TstAlgotestLayout final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void tabOrder_data();
    void tabOrder();
    void texts_data();
    void texts();
    void groupTitles_data();
    void groupTitles();
    void exactCharacters_data();
    void exactCharacters();
    void wrappedLabels_data();
    void wrappedLabels();
    void textsEncodeToCodePage_data();
    void textsEncodeToCodePage();
    void radioItemsBesideTheirNeighbours_data();
    void radioItemsBesideTheirNeighbours();
    void resultListScrollBar_data();
    void resultListScrollBar();

private:
    std::unique_ptr<AlgoWindows> m_windows;
};

namespace {

// One control as stored: bounds, tab order (-1 for none) and picture.
struct StoredControl {
    const char *window;
    const char *name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    int tabOrder;
    const char *picture = nullptr;
};

constexpr ControlKind L = ControlKind::Label;
constexpr ControlKind R = ControlKind::RadioGroup;
constexpr ControlKind M = ControlKind::Memo;
constexpr ControlKind B = ControlKind::Button;
constexpr ControlKind I = ControlKind::Image;
constexpr ControlKind X = ControlKind::ListBox;

// Every control of every window, window by window in creation order, each
// window's controls in stored order.
const StoredControl kStored[] = {
    {"Form1", "Label1", L, 16, 8, 324, 13, -1},
    {"Form1", "RadioGroup1", R, 8, 48, 265, 89, 0},
    {"Form1", "Button1", B, 104, 168, 145, 41, 1},

    {"Form2", "Label2", L, 49, 8, 354, 13, -1},
    {"Form2", "Image1", I, 16, 31, 489, 386, -1, ":/algotest/form2.bmp"},
    {"Form2", "RadioGroup1", R, 16, 417, 249, 105, 0},
    {"Form2", "Button1", B, 336, 448, 169, 41, 1},

    {"Form3", "Label1", L, 104, 8, 170, 13, -1},
    {"Form3", "Label2", L, 56, 135, 303, 13, -1},
    {"Form3", "Label3", L, 8, 239, 442, 13, -1},
    {"Form3", "Label4", L, 312, 327, 189, 13, -1},
    {"Form3", "RadioGroup1", R, 24, 27, 377, 102, 0},
    {"Form3", "RadioGroup2", R, 8, 150, 457, 83, 1},
    {"Form3", "RadioGroup3", R, 8, 258, 497, 71, 2},
    {"Form3", "Button1", B, 40, 336, 193, 41, 3},

    {"Form4", "Label1", L, 56, 8, 422, 39, -1},
    {"Form4", "RadioGroup1", R, 16, 55, 49, 346, 0},
    {"Form4", "Memo1", M, 71, 55, 297, 65, 1},
    {"Form4", "Memo2", M, 71, 136, 289, 73, 2},
    {"Form4", "Memo3", M, 71, 232, 289, 65, 3},
    {"Form4", "Memo4", M, 71, 309, 281, 92, 4},
    {"Form4", "Button1", B, 392, 304, 137, 41, 5},

    {"Form5", "Label1", L, 8, 0, 108, 13, -1},
    {"Form5", "Label2", L, 22, 198, 147, 13, -1},
    {"Form5", "Memo1", M, 240, 8, 153, 179, 0},
    {"Form5", "RadioGroup1", R, 0, 241, 513, 144, 1},
    {"Form5", "Button1", B, 399, 146, 129, 41, 2},

    {"Form6", "Label3", L, 8, 8, 348, 13, -1},
    {"Form6", "img1", I, -9, 56, 545, 465, -1, ":/algotest/form6.jpg"},
    {"Form6", "RadioGroup2", R, 8, 27, 169, 89, 0},
    {"Form6", "Button1", B, 392, 88, 137, 41, 1},

    {"Form7", "Label1", L, 32, 8, 380, 13, -1},
    {"Form7", "Label2", L, 24, 224, 399, 13, -1},
    {"Form7", "Memo1", M, 32, 27, 289, 73, 0},
    {"Form7", "Memo2", M, 48, 256, 201, 49, 1},
    {"Form7", "RadioGroup1", R, 48, 328, 169, 73, 2},
    {"Form7", "RadioGroup2", R, 48, 120, 273, 73, 3},
    {"Form7", "Button1", B, 272, 328, 153, 49, 4},

    {"Form10", "Label1", L, 24, 8, 309, 13, -1},
    {"Form10", "Memo1", M, 8, 27, 257, 257, 0},
    {"Form10", "RadioGroup1", R, 16, 296, 497, 129, 1},
    {"Form10", "Button1", B, 296, 208, 129, 41, 2},

    {"Form11", "Label1", L, 16, 8, 188, 13, -1},
    {"Form11", "Label2", L, 24, 128, 151, 13, -1},
    {"Form11", "Memo1", M, 16, 27, 164, 89, 0},
    {"Form11", "RadioGroup1", R, 24, 160, 249, 129, 1},
    {"Form11", "Button1", B, 184, 299, 145, 49, 2},

    {"Form12", "Label1", L, 8, 16, 477, 26, -1},
    {"Form12", "Image1", I, 180, 64, 345, 313, -1, ":/algotest/form12.bmp"},
    {"Form12", "RadioGroup1", R, 8, 87, 201, 137, 0},
    {"Form12", "Button1", B, 8, 288, 113, 65, 1},

    {"Form13", "Label1", L, 40, 24, 425, 52, -1},
    {"Form13", "RadioGroup1", R, 8, 288, 265, 97, 0},
    {"Form13", "Button1", B, 320, 320, 169, 41, 1},
    {"Form13", "Memo1", M, 112, 104, 305, 49, 2},

    {"Form8", "Label1", L, 88, 152, 30, 13, -1},
    {"Form8", "Label2", L, 224, 152, 40, 13, -1},
    {"Form8", "Button1", B, 8, 59, 193, 57, 0},
    {"Form8", "ListBox1", X, 72, 200, 65, 57, 1},
};

const FormLayout *LayoutOf(const QString &window)
{
    static const QHash<QString, const FormLayout *> layouts{
        {"Form1", &TForm1::Layout},   {"Form2", &TForm2::Layout},   {"Form3", &TForm3::Layout},
        {"Form4", &TForm4::Layout},   {"Form5", &TForm5::Layout},   {"Form6", &TForm6::Layout},
        {"Form7", &TForm7::Layout},   {"Form10", &TForm10::Layout}, {"Form11", &TForm11::Layout},
        {"Form12", &TForm12::Layout}, {"Form13", &TForm13::Layout}, {"Form8", &TForm8::Layout},
    };
    return layouts.value(window);
}

const ControlLayout *StoredRow(const QString &window, const QString &name)
{
    const FormLayout *layout = LayoutOf(window);
    if (!layout)
        return nullptr;
    for (const ControlLayout &row : layout->controls)
        if (QLatin1String(row.name) == name)
            return &row;
    return nullptr;
}

QStringList StoredNames(const QString &window)
{
    QStringList names;
    for (const StoredControl &control : kStored)
        if (QLatin1String(control.window) == window)
            names << QString::fromLatin1(control.name);
    return names;
}

// The texts a control shows: a caption, the items of a group or the lines
// of a listing.
QStringList TextsOf(QWidget *control)
{
    if (auto *label = qobject_cast<TLabel *>(control))
        return {label->Caption()};
    if (auto *button = qobject_cast<TButton *>(control))
        return {button->Caption()};
    if (auto *group = qobject_cast<TRadioGroup *>(control))
        return group->Items();
    if (auto *memo = qobject_cast<TMemo *>(control))
        return memo->Text().split(u'\n');
    return {};
}

bool IsKind(QWidget *control, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return qobject_cast<TLabel *>(control);
    case ControlKind::RadioGroup:
        return qobject_cast<TRadioGroup *>(control);
    case ControlKind::Memo:
        return qobject_cast<TMemo *>(control);
    case ControlKind::Edit:
        return qobject_cast<TEdit *>(control);
    case ControlKind::Button:
        return qobject_cast<TButton *>(control);
    case ControlKind::ListBox:
        return qobject_cast<TListBox *>(control);
    case ControlKind::Image:
        return qobject_cast<TImage *>(control);
    }
    return false;
}

} // namespace

void TstAlgotestLayout::initTestCase()
{
    m_windows = std::make_unique<AlgoWindows>();
}

void TstAlgotestLayout::cleanupTestCase()
{
    m_windows.reset();
}

void TstAlgotestLayout::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("clientHeight");

    QTest::newRow("Form1") << "Form1" << 474 << 254;
    QTest::newRow("Form2") << "Form2" << 555 << 530;
    QTest::newRow("Form3") << "Form3" << 553 << 398;
    QTest::newRow("Form4") << "Form4" << 553 << 422;
    QTest::newRow("Form5") << "Form5" << 553 << 407;
    QTest::newRow("Form6") << "Form6" << 552 << 526;
    QTest::newRow("Form7") << "Form7" << 485 << 419;
    QTest::newRow("Form10") << "Form10" << 520 << 519;
    QTest::newRow("Form11") << "Form11" << 373 << 356;
    QTest::newRow("Form12") << "Form12" << 552 << 374;
    QTest::newRow("Form13") << "Form13" << 525 << 468;
    QTest::newRow("Form8") << "Form8" << 459 << 334;
}

void TstAlgotestLayout::windows()
{
    QFETCH(QString, window);
    QFETCH(int, clientWidth);
    QFETCH(int, clientHeight);

    const FormLayout *layout = LayoutOf(window);
    QVERIFY(layout);
    QCOMPARE(QString::fromUtf8(layout->caption), window);
    QCOMPARE(layout->clientWidth, clientWidth);
    QCOMPARE(layout->clientHeight, clientHeight);

    // Controls are created in the stored order, and there are no others.
    QStringList stored;
    for (const ControlLayout &row : layout->controls)
        stored << QString::fromLatin1(row.name);
    QCOMPARE(stored, StoredNames(window));

    TForm *form = m_windows->Window(window);
    QVERIFY(form);
    QCOMPARE(form->Caption(), window);
    QCOMPARE(form->size(), QSize(clientWidth, clientHeight));
    QStringList children;
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        children << child->objectName();
    children.sort();
    stored.sort();
    QCOMPARE(children, stored);
    QVERIFY(!form->isVisible());
}

void TstAlgotestLayout::controls_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kStored)); ++i)
        QTest::addRow("%s.%s", kStored[i].window, kStored[i].name) << i;
}

void TstAlgotestLayout::controls()
{
    QFETCH(int, index);
    const StoredControl &expected = kStored[index];
    const QString window = QString::fromLatin1(expected.window);
    const QString name = QString::fromLatin1(expected.name);

    const ControlLayout *row = StoredRow(window, name);
    QVERIFY(row);
    QCOMPARE(int(row->kind), int(expected.kind));
    QCOMPARE(QRect(row->left, row->top, row->width, row->height),
             QRect(expected.left, expected.top, expected.width, expected.height));
    QCOMPARE(row->tabOrder, expected.tabOrder);
    QCOMPARE(QString::fromUtf8(row->picture), QString::fromUtf8(expected.picture));

    auto *control = Find<QWidget>(m_windows->Window(window), name);
    QVERIFY(control);
    QVERIFY(IsKind(control, expected.kind));
    if (auto *label = qobject_cast<TLabel *>(control)) {
        // A label keeps its stored corner and takes the height of its lines.
        QCOMPARE(label->pos(), QPoint(expected.left, expected.top));
        QCOMPARE(label->height(), 13 * int(label->Lines().size()));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        // One line is as wide as its text in the window font, which comes
        // within a few pixels of the stored width; a wrapped one stays within
        // the stored width.
        if (label->WordWrap())
            QVERIFY(label->width() <= expected.width);
        else
            QVERIFY2(qAbs(label->width() - expected.width) <= 8,
                     qPrintable(QStringLiteral("%1 px").arg(label->width())));
    } else {
        QCOMPARE(control->geometry(), QRect(expected.left, expected.top, expected.width, expected.height));
    }
}

void TstAlgotestLayout::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : kChain)
        QTest::newRow(qPrintable(window)) << window;
}

void TstAlgotestLayout::tabOrder()
{
    QFETCH(QString, window);

    QList<const StoredControl *> focusable;
    for (const StoredControl &control : kStored)
        if (QLatin1String(control.window) == window && control.tabOrder >= 0)
            focusable << &control;
    std::sort(focusable.begin(), focusable.end(),
              [](const StoredControl *a, const StoredControl *b) { return a->tabOrder < b->tabOrder; });
    QStringList expected;
    for (const StoredControl *control : std::as_const(focusable))
        expected << QString::fromLatin1(control->name);

    // The window's chain, with each group's option buttons standing for
    // the group.
    QStringList actual;
    for (QWidget *control : m_windows->Window(window)->TabOrder()) {
        QWidget *owner = qobject_cast<QRadioButton *>(control) ? control->parentWidget() : control;
        if (actual.isEmpty() || actual.last() != owner->objectName())
            actual << owner->objectName();
    }
    QCOMPARE(actual, expected);
}

void TstAlgotestLayout::texts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Form1.Label1") << "Form1"
                                  << "Label1"
                                  << QStringList{
                                         "\u0410"
                                         "1) Алгоритмическая структура \"ветвление\" может содержать"};
    QTest::newRow("Form1.RadioGroup1")
        << "Form1"
        << "RadioGroup1"
        << QStringList{"1)только два варианта действий", "2)только один вариант действий",
                       "3)один или два варианта действий", "4)любое конечное число вариантов действий"};
    QTest::newRow("Form1.Button1") << "Form1"
                                   << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form2.Label2") << "Form2"
                                  << "Label2"
                                  << QStringList{
                                         "A2) Какой фрагмент программы соответсвует ледующему алгоритму"};
    QTest::newRow("Form2.Button1") << "Form2"
                                   << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form2.RadioGroup1") << "Form2"
                                       << "RadioGroup1"
                                       << QStringList{"1) if ЛВ1 then if ЛВ2 then S3 else S2 else S1",
                                                      "2) if ЛВ1 then S1 else if ЛВ2 then S3 else S2",
                                                      "3) if ЛВ1 then S1 else id ЛВ2 then S2 else S3",
                                                      "4) if ЛВ1 then S1; if ЛВ2 then S3 else S2"};
    QTest::newRow("Form3.Label1") << "Form3"
                                  << "Label1" << QStringList{"Система команд исполнителя это"};
    QTest::newRow("Form3.Label2") << "Form3"
                                  << "Label2"
                                  << QStringList{"\u0410"
                                                 "4. Алгоритмическая структура \"цикл\" предназначена для"};
    QTest::newRow("Form3.Label3")
        << "Form3"
        << "Label3"
        << QStringList{"\u0410"
                       "5. Важнейший принцип структурного программирования базируется на утверждении"};
    QTest::newRow("Form3.Label4") << "Form3"
                                  << "Label4" << QStringList{"линейной, ветвящейся, циклической"};
    QTest::newRow("Form3.RadioGroup3")
        << "Form3"
        << "RadioGroup3"
        << QStringList{
               "1) Сущность формализации решаемой задачи заключается в составлении алгоритма с помощью "
               "следующих базовых структур: линейной, ветвящейся, циклической.",
               "2) Любой алгоритм имеет дискретную структуру",
               "3) В качестве обязательного этапа создания программы выступает ее тестирование и отладка",
               "4) Алгоритм любой сложности можно построить с помощью следующих базовых структур: линейной, "
               "ветвящейся, циклической"};
    QTest::newRow("Form3.Button1") << "Form3"
                                   << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form3.RadioGroup1")
        << "Form3"
        << "RadioGroup1"
        << QStringList{"1) набор команд, из которых состоит алгоритм",
                       "2) набор команд, которые может выполнить исполнитель",
                       "3) команды, которые предоставляет исполнителю система",
                       "4) команды алгоритма, универсальные для любого исполнителя"};
    QTest::newRow("Form3.RadioGroup2")
        << "Form3"
        << "RadioGroup2"
        << QStringList{"1) многократного выполнения одной и той же последовательности действий",
                       "2) выполнения одной из двух последовательностей действий ",
                       "3) последователього выполнения действий",
                       "4) выполнения действий в случае истинности некоторого логического выражения"};
    QTest::newRow("Form4.Label1") << "Form4"
                                  << "Label1"
                                  << QStringList{
                                         "\u0410"
                                         "6. Какой из приведенных ниже фрагментов программ НЕ заполняет "
                                         "квадратную матрицу порядка n  по следующему правилу: По периметру "
                                         "в матрицу заносятся единицы, все другие элементы равны n?"};
    QTest::newRow("Form4.RadioGroup1") << "Form4"
                                       << "RadioGroup1" << QStringList{"1", "2", "3", "4"};
    QTest::newRow("Form4.Button1") << "Form4"
                                   << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form4.Memo1") << "Form4"
                                 << "Memo1"
                                 << QStringList{"For i:=1 to n do", "for j:=1 to n do",
                                                "if (i=1) or (i=n) or (j=1) or (j=n)",
                                                "then a[i,j]:=1 else a[i,j]:=n;"};
    QTest::newRow("Form4.Memo2") << "Form4"
                                 << "Memo2"
                                 << QStringList{"For i:=2 to n-1 do", "for j:=2 to n-1 do", "a[i,j]:=n;",
                                                "for i:=1 to n-1 do",
                                                "begin a[i,j]:=1; a[n,i]:=1; a[i,1]:=1; a[i,n]:=1 end;"};
    QTest::newRow("Form4.Memo3") << "Form4"
                                 << "Memo3"
                                 << QStringList{"for i:=1 to n do",
                                                "begin a[1,i]:=1; a[n,i]:=1; a[i,1]:=1; a[i,n]:=1 end;",
                                                "for i:=2 to n-1 do", "for j:=2 to n-1 do", "a[i,j]:=n;"};
    QTest::newRow("Form4.Memo4") << "Form4"
                                 << "Memo4"
                                 << QStringList{"for i:=1 to n do",   "for J;=1 to n do",   "a[i,j]:=1;",
                                                "for i:=2 to n-1 do", "for j:=2 to n-1 do", "a[i,j]:=n;"};
    QTest::newRow("Form5.Label1") << "Form5"
                                  << "Label1" << QStringList{"A7. Фрагмент задачи"};
    QTest::newRow("Form5.Label2") << "Form5"
                                  << "Label2" << QStringList{"решает следующую задачу:"};
    QTest::newRow("Form5.Button1") << "Form5"
                                   << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form5.Memo1") << "Form5"
                                 << "Memo1"
                                 << QStringList{"Begin",
                                                "Write ('Введите N: '); ",
                                                "Readln(N); write('Введите \u0425"
                                                ": ",
                                                "');",
                                                "Readln(X); A:=X; B:=X;",
                                                "For I:=2 to N do",
                                                "Begin",
                                                "Write('Введите X: '); ",
                                                "Readln(X);",
                                                "If X>B then B:=X Else if X<A ",
                                                "then A:=X",
                                                "End;",
                                                "Writeln(B-A);"};
    QTest::newRow("Form5.RadioGroup1")
        << "Form5"
        << "RadioGroup1"
        << QStringList{"1) определяет минимальный элемент последовательности",
                       "2) определяет максимальный элемент последовательности",
                       "3) опред-ет разность между минимальным и максимальным элементами последовательности",
                       "4) опред-ет разность между максимальным и минимлаьным элементами последовательности"};
    QTest::newRow("Form6.Label3") << "Form6"
                                  << "Label3"
                                  << QStringList{
                                         "\u0410"
                                         "8. В приведенном алгоритме при n=12981 тело цикла выполнится:"};
    QTest::newRow("Form6.Button1") << "Form6"
                                   << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form6.RadioGroup2")
        << "Form6"
        << "RadioGroup2" << QStringList{"1) 1раз", "2) 2 раза", "3) 5 раз", "4) 9 раз"};
    QTest::newRow("Form7.Label1")
        << "Form7"
        << "Label1"
        << QStringList{"\u0410"
                       "9. Расставьте обозначения в порядке приоритета выполнения операций"};
    QTest::newRow("Form7.Label2")
        << "Form7"
        << "Label2" << QStringList{"Какое значение примет пременная S после исполнения фрагмента программы "};
    QTest::newRow("Form7.Button1") << "Form7"
                                   << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form7.Memo1") << "Form7"
                                 << "Memo1"
                                 << QStringList{"\u0410"
                                                ") Операции +, -, or, xor;",
                                                "B) Операции отношения:=, ,<,>,<=,>=;",
                                                "C) Унарная операция not, унарный минус-;",
                                                "D) Операции *,/, div, mod, and."};
    QTest::newRow("Form7.Memo2") << "Form7"
                                 << "Memo2"
                                 << QStringList{"s:=0; k:=10;", "For i:=1 to 3 do Repeat k:=k-2;",
                                                "s:=s+k Until s>6;"};
    QTest::newRow("Form7.RadioGroup1") << "Form7"
                                       << "RadioGroup1" << QStringList{"1) 0", "2) 14", "3) 18", "4) 24"};
    QTest::newRow("Form7.RadioGroup2")
        << "Form7"
        << "RadioGroup2" << QStringList{"A) ABCD", "B) CDAB", "C) BCDA", "D) DABC"};
    QTest::newRow("Form10.Label1") << "Form10"
                                   << "Label1"
                                   << QStringList{"Определите, какую задачу решает приведенная программа"};
    QTest::newRow("Form10.Button1") << "Form10"
                                    << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form10.Memo1") << "Form10"
                                  << "Memo1"
                                  << QStringList{"Program Test;",
                                                 "Var A: Array[1..150] of Integer: i,j,k,n: Integer;",
                                                 "Begin",
                                                 "Write('Количество элементов массива: '); ",
                                                 "Readln(k);",
                                                 "Write('Целое число: '); Readln(n);",
                                                 "For i:=1 to k do readln(A[i]);",
                                                 "i:=1",
                                                 "While i<=k do",
                                                 "If A[i]>n Then begin",
                                                 "K:=k+1;",
                                                 "For j:=k downto i+1 do A[j]:=A[j-1];",
                                                 "a[i]:=n;",
                                                 "i:=i+2",
                                                 "end",
                                                 "Else i:=i+1;",
                                                 "For i:=1 to k Write(a[i],' ');",
                                                 "Readln;",
                                                 "End."};
    QTest::newRow("Form10.RadioGroup1")
        << "Form10"
        << "RadioGroup1"
        << QStringList{
               "1) в массиве целых чисел вставить число n;",
               "2) в массив целых чисел вставить число n перед элементами, которые больше заданного n",
               "3) в массив целых чисел вставить число n после элементов, которые больше n;",
               "4) в массив целых чисел вставить число n после элементов, которые меньше n"};
    QTest::newRow("Form11.Label1") << "Form11"
                                   << "Label1" << QStringList{"A12. В данном фрагменте программы"};
    QTest::newRow("Form11.Label2") << "Form11"
                                   << "Label2" << QStringList{"тело цикла будет исполнено:"};
    QTest::newRow("Form11.Button1") << "Form11"
                                    << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form11.Memo1") << "Form11"
                                  << "Memo1"
                                  << QStringList{
                                         "e:=0.1;",   "s:=0;", "I:=0;", "Repeat", "I:=I+1; a:=1/I; s:=s+a",
                                         "Until a<e;"};
    QTest::newRow("Form11.RadioGroup1")
        << "Form11"
        << "RadioGroup1" << QStringList{"1)0  раз", "2) 1 раз", "3) 10 раз", "4) 11 раз"};
    QTest::newRow("Form12.Label1")
        << "Form12"
        << "Label1"
        << QStringList{"A13. U1, U2 обозначают некоторые условия, а S1, S2, S3 -операторы. Выберите "
                       "логические выражение, задающее условие, при котором будет выполняться оператор S3. "};
    QTest::newRow("Form12.Button1") << "Form12"
                                    << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form12.RadioGroup1")
        << "Form12"
        << "RadioGroup1"
        << QStringList{"1) U1=Истина или U2=ложь", "2) U1=Истина", "3) U1=Истина и U2=Ложь",
                       "4) U1=Истина или не(U2=Истина)"};
    QTest::newRow("Form13.Label1") << "Form13"
                                   << "Label1"
                                   << QStringList{"Чему равны значения переменных P и Q после выполнения "
                                                  "приведенной помлндовательности действий"};
    QTest::newRow("Form13.Button1") << "Form13"
                                    << "Button1" << QStringList{"Дальше"};
    QTest::newRow("Form13.Memo1") << "Form13"
                                  << "Memo1"
                                  << QStringList{"P:= 4*5 div 3 mod 5;", "Q:= 34 mod P*5 - 29 mod 5*2;"};
    QTest::newRow("Form13.RadioGroup1")
        << "Form13"
        << "RadioGroup1" << QStringList{"1) P=2, Q=-8", "2) P=1 Q=-5", "3) P=6 Q=-5", "4) P=1 Q=-8"};
    QTest::newRow("Form8.Label1") << "Form8"
                                  << "Label1" << QStringList{"Верно"};
    QTest::newRow("Form8.Label2") << "Form8"
                                  << "Label2" << QStringList{"Ошибки"};
    QTest::newRow("Form8.Button1") << "Form8"
                                   << "Button1" << QStringList{"Результат"};
}

void TstAlgotestLayout::texts()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QStringList, texts);

    auto *widget = Find<QWidget>(m_windows->Window(window), control);
    QVERIFY(widget);
    const QStringList shown = TextsOf(widget);
    QCOMPARE(shown.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(shown[i], texts[i]);
        QVERIFY2(cp1251::sameBytes(shown[i], texts[i]), qPrintable(texts[i]));
    }
}

void TstAlgotestLayout::groupTitles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("title");

    QTest::newRow("Form1.RadioGroup1 titled") << "Form1"
                                              << "RadioGroup1"
                                              << "RadioGroup1";
    QTest::newRow("Form2.RadioGroup1") << "Form2"
                                       << "RadioGroup1"
                                       << "";
    QTest::newRow("Form3.RadioGroup1") << "Form3"
                                       << "RadioGroup1"
                                       << "";
    QTest::newRow("Form3.RadioGroup2") << "Form3"
                                       << "RadioGroup2"
                                       << "";
    QTest::newRow("Form3.RadioGroup3 titled") << "Form3"
                                              << "RadioGroup3"
                                              << "RadioGroup3";
    QTest::newRow("Form4.RadioGroup1") << "Form4"
                                       << "RadioGroup1"
                                       << "";
    QTest::newRow("Form5.RadioGroup1") << "Form5"
                                       << "RadioGroup1"
                                       << "";
    QTest::newRow("Form6.RadioGroup2") << "Form6"
                                       << "RadioGroup2"
                                       << "";
    QTest::newRow("Form7.RadioGroup1") << "Form7"
                                       << "RadioGroup1"
                                       << "";
    QTest::newRow("Form7.RadioGroup2") << "Form7"
                                       << "RadioGroup2"
                                       << "";
    QTest::newRow("Form10.RadioGroup1") << "Form10"
                                        << "RadioGroup1"
                                        << "";
    QTest::newRow("Form11.RadioGroup1") << "Form11"
                                        << "RadioGroup1"
                                        << "";
    QTest::newRow("Form12.RadioGroup1") << "Form12"
                                        << "RadioGroup1"
                                        << "";
    QTest::newRow("Form13.RadioGroup1") << "Form13"
                                        << "RadioGroup1"
                                        << "";
}

void TstAlgotestLayout::groupTitles()
{
    QFETCH(QString, window);
    QFETCH(QString, group);
    QFETCH(QString, title);

    auto *control = Find<TRadioGroup>(m_windows->Window(window), group);
    QVERIFY(control);
    QCOMPARE(control->title(), title);
    QCOMPARE(control->Count(), 4);
    const ControlLayout *row = StoredRow(window, group);
    QVERIFY(row);
    // No stored caption at all, rather than an empty one.
    QCOMPARE(row->caption == nullptr, title.isEmpty());
}

void TstAlgotestLayout::exactCharacters_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // Which text of the control: its caption (-1), or the item or line.
    QTest::addColumn<int>("text");
    // Where the characters start; negative counts from the end.
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("codePoints");

    const int caption = -1;
    const int A = 0x41, B = 0x42, C = 0x43, D = 0x44, P = 0x50, U = 0x55, X = 0x58;
    const int CyrA = 0x410, CyrV = 0x412, CyrL = 0x41B, CyrH = 0x425;

    // Question numbers: Cyrillic "А" or Latin "A".
    QTest::newRow("Form1.Label1 А1) Cyrillic") << "Form1"
                                               << "Label1" << caption << 0 << QList<int>{CyrA, '1', ')'};
    QTest::newRow("Form2.Label2 A2) Latin") << "Form2"
                                            << "Label2" << caption << 0 << QList<int>{A, '2', ')'};
    QTest::newRow("Form3.Label2 А4. Cyrillic") << "Form3"
                                               << "Label2" << caption << 0 << QList<int>{CyrA, '4', '.'};
    QTest::newRow("Form3.Label3 А5. Cyrillic") << "Form3"
                                               << "Label3" << caption << 0 << QList<int>{CyrA, '5', '.'};
    QTest::newRow("Form4.Label1 А6. Cyrillic") << "Form4"
                                               << "Label1" << caption << 0 << QList<int>{CyrA, '6', '.'};
    QTest::newRow("Form5.Label1 A7. Latin") << "Form5"
                                            << "Label1" << caption << 0 << QList<int>{A, '7', '.'};
    QTest::newRow("Form6.Label3 А8. Cyrillic") << "Form6"
                                               << "Label3" << caption << 0 << QList<int>{CyrA, '8', '.'};
    QTest::newRow("Form7.Label1 А9. Cyrillic") << "Form7"
                                               << "Label1" << caption << 0 << QList<int>{CyrA, '9', '.'};
    QTest::newRow("Form11.Label1 A12. Latin") << "Form11"
                                              << "Label1" << caption << 0 << QList<int>{A, '1', '2', '.'};
    QTest::newRow("Form12.Label1 A13. Latin") << "Form12"
                                              << "Label1" << caption << 0 << QList<int>{A, '1', '3', '.'};

    // Listings and items.
    QTest::newRow("Form7.Memo1 line 1 Cyrillic А") << "Form7"
                                                   << "Memo1" << 0 << 0 << QList<int>{CyrA, ')'};
    QTest::newRow("Form7.Memo1 line 2 Latin B") << "Form7"
                                                << "Memo1" << 1 << 0 << QList<int>{B, ')'};
    QTest::newRow("Form7.Memo1 line 3 Latin C") << "Form7"
                                                << "Memo1" << 2 << 0 << QList<int>{C, ')'};
    QTest::newRow("Form7.Memo1 line 4 Latin D") << "Form7"
                                                << "Memo1" << 3 << 0 << QList<int>{D, ')'};
    QTest::newRow("Form7.RadioGroup2 item 0 Latin")
        << "Form7"
        << "RadioGroup2" << 0 << 0 << QList<int>{A, ')', ' ', A, B, C, D};
    QTest::newRow("Form7.RadioGroup2 item 3 Latin")
        << "Form7"
        << "RadioGroup2" << 3 << 0 << QList<int>{D, ')', ' ', D, A, B, C};
    QTest::newRow("Form5.Memo1 line 3 Cyrillic Х") << "Form5"
                                                   << "Memo1" << 2 << -3 << QList<int>{CyrH, ':', ' '};
    QTest::newRow("Form5.Memo1 line 8 Latin X")
        << "Form5"
        << "Memo1" << 7 << -7 << QList<int>{X, ':', ' ', '\'', ')', ';', ' '};
    QTest::newRow("Form5.Memo1 line 5 Latin X, A, B")
        << "Form5"
        << "Memo1" << 4 << 7 << QList<int>{X, ')', ';', ' ', A, ':', '=', X};
    QTest::newRow("Form2.RadioGroup1 item 0 Cyrillic ЛВ1")
        << "Form2"
        << "RadioGroup1" << 0 << 6 << QList<int>{CyrL, CyrV, '1'};
    QTest::newRow("Form2.RadioGroup1 item 2 Cyrillic ЛВ2")
        << "Form2"
        << "RadioGroup1" << 2 << 26 << QList<int>{CyrL, CyrV, '2'};
    QTest::newRow("Form12.RadioGroup1 item 0 Latin U1") << "Form12"
                                                        << "RadioGroup1" << 0 << 3 << QList<int>{U, '1', '='};
    QTest::newRow("Form13.RadioGroup1 item 3 Latin P, Q")
        << "Form13"
        << "RadioGroup1" << 3 << 3 << QList<int>{P, '=', '1', ' ', 'Q'};

    // Spaces at the end, and two in a row.
    QTest::newRow("Form12.Label1 ends with one space")
        << "Form12"
        << "Label1" << caption << -3 << QList<int>{'3', '.', ' '};
    QTest::newRow("Form7.Label2 ends with one space") << "Form7"
                                                      << "Label2" << caption << -2 << QList<int>{0x44B, ' '};
    QTest::newRow("Form3.RadioGroup2 item 1 ends with one space")
        << "Form3"
        << "RadioGroup2" << 1 << -2 << QList<int>{0x439, ' '};
    QTest::newRow("Form5.Memo1 line 2 ends with one space")
        << "Form5"
        << "Memo1" << 1 << -3 << QList<int>{')', ';', ' '};
    QTest::newRow("Form5.Memo1 line 10 ends with one space") << "Form5"
                                                             << "Memo1" << 9 << -3 << QList<int>{'<', A, ' '};
    QTest::newRow("Form10.Memo1 line 4 ends with one space")
        << "Form10"
        << "Memo1" << 3 << -3 << QList<int>{')', ';', ' '};
    QTest::newRow("Form11.RadioGroup1 item 0 two spaces")
        << "Form11"
        << "RadioGroup1" << 0 << 2 << QList<int>{'0', ' ', ' ', 0x440};
    QTest::newRow("Form4.Label1 two spaces after n")
        << "Form4"
        << "Label1" << caption << 89 << QList<int>{' ', 'n', ' ', ' ', 0x43F};
}

void TstAlgotestLayout::exactCharacters()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, text);
    QFETCH(int, position);
    QFETCH(QList<int>, codePoints);

    auto *widget = Find<QWidget>(m_windows->Window(window), control);
    QVERIFY(widget);
    const QStringList texts = TextsOf(widget);
    const QString shown = texts.value(text < 0 ? 0 : text);
    const qsizetype start = position < 0 ? shown.size() + position : position;
    QVERIFY2(start >= 0 && start + codePoints.size() <= shown.size(), qPrintable(shown));
    QList<int> actual;
    for (qsizetype i = 0; i < codePoints.size(); ++i)
        actual << shown.at(start + i).unicode();
    QCOMPARE(actual, codePoints);
    if (position < 0)
        QCOMPARE(start + codePoints.size(), shown.size());
}

void TstAlgotestLayout::wrappedLabels_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("lines");

    QTest::newRow("Form1.Label1 stays one line") << "Form1"
                                                 << "Label1" << 1;
    QTest::newRow("Form4.Label1") << "Form4"
                                  << "Label1" << 3;
    QTest::newRow("Form12.Label1") << "Form12"
                                   << "Label1" << 2;
    QTest::newRow("Form13.Label1 lower than stored") << "Form13"
                                                     << "Label1" << 2;
}

void TstAlgotestLayout::wrappedLabels()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(int, lines);

    auto *control = Find<TLabel>(m_windows->Window(window), label);
    QVERIFY(control);
    const ControlLayout *row = StoredRow(window, label);
    QVERIFY(row && row->wordWrap);
    QVERIFY(control->WordWrap());

    QCOMPARE(control->Lines().size(), lines);
    QCOMPARE(control->height(), 13 * lines);
    QCOMPARE(control->pos(), QPoint(row->left, row->top));
    // Broken within the stored width, and nothing lost but the spaces at
    // the breaks.
    QVERIFY(control->width() <= row->width);
    const QFontMetrics metrics(control->font());
    for (const QString &line : control->Lines())
        QVERIFY2(metrics.horizontalAdvance(line) <= row->width, qPrintable(line));
    QCOMPARE(control->Lines().join(QString()).remove(u' '), control->Caption().remove(u' '));
}

void TstAlgotestLayout::textsEncodeToCodePage_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : kChain)
        QTest::newRow(qPrintable(window)) << window;
}

void TstAlgotestLayout::textsEncodeToCodePage()
{
    QFETCH(QString, window);
    TForm *form = m_windows->Window(window);
    QVERIFY(cp1251::encode(form->Caption()).has_value());
    int texts = 0;
    for (QWidget *control : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QStringList shown = TextsOf(control);
        if (auto *group = qobject_cast<TRadioGroup *>(control))
            shown << group->title();
        for (const QString &text : std::as_const(shown)) {
            QVERIFY2(cp1251::encode(text).has_value(), qPrintable(control->objectName() + ": " + text));
            ++texts;
        }
    }
    QVERIFY(texts > 0);
}

void TstAlgotestLayout::radioItemsBesideTheirNeighbours_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("neighbour");
    // True: the item's middle lies within the neighbour's height (beside it);
    // false: the item ends above the neighbour's top.
    QTest::addColumn<bool>("beside");

    QTest::newRow("Form4 item 1 beside Memo1") << "Form4"
                                               << "RadioGroup1" << 0 << "Memo1" << true;
    QTest::newRow("Form4 item 2 beside Memo2") << "Form4"
                                               << "RadioGroup1" << 1 << "Memo2" << true;
    QTest::newRow("Form4 item 3 beside Memo3") << "Form4"
                                               << "RadioGroup1" << 2 << "Memo3" << true;
    QTest::newRow("Form4 item 4 beside Memo4") << "Form4"
                                               << "RadioGroup1" << 3 << "Memo4" << true;
    QTest::newRow("Form3 last item above Label4") << "Form3"
                                                  << "RadioGroup3" << 3 << "Label4" << false;
}

void TstAlgotestLayout::radioItemsBesideTheirNeighbours()
{
    QFETCH(QString, window);
    QFETCH(QString, group);
    QFETCH(int, item);
    QFETCH(QString, neighbour);
    QFETCH(bool, beside);

    TForm *form = m_windows->Window(window);
    auto *control = Find<TRadioGroup>(form, group);
    auto *other = Find<QWidget>(form, neighbour);
    QVERIFY(control && other);
    QRadioButton *button = control->Button(item);
    QVERIFY(button);
    const QRect itemRect(button->mapTo(form, QPoint(0, 0)), button->size());
    // Every item is one line high at least, and inside its group.
    QVERIFY(itemRect.height() >= 13);
    QVERIFY(control->geometry().contains(itemRect));
    if (beside) {
        QVERIFY(itemRect.center().y() >= other->geometry().top());
        QVERIFY(itemRect.center().y() <= other->geometry().bottom());
    } else {
        QVERIFY(itemRect.bottom() < other->geometry().top());
    }
}

void TstAlgotestLayout::resultListScrollBar_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("one line") << 1 << false;
    QTest::newRow("four lines fit") << 4 << false;
    QTest::newRow("fifth line brings the scroll bar") << 5 << true;
    QTest::newRow("fourteen lines") << 14 << true;
    QTest::newRow("back to three") << 3 << false;
}

void TstAlgotestLayout::resultListScrollBar()
{
    QFETCH(int, lines);
    QFETCH(bool, scrollBar);

    Form8->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form8));
    QStringList texts;
    for (int i = 0; i < lines; ++i)
        texts << QString::number(i);
    Form8->ListBox1->Items().Assign(texts);
    QCOMPARE(Form8->ListBox1->Items().Count(), lines);
    QTRY_COMPARE(Form8->ListBox1->verticalScrollBar()->isVisible(), scrollBar);
}

ALGOTEST_MAIN(TstAlgotestLayout)
#include "tst_algotest_layout.moc"
