#include "Unit8.h"

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit13.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "scoring.h"

namespace {
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label,
     .name = "Label1",
     .left = 88,
     .top = 152,
     .width = 30,
     .height = 13,
     .caption = "Верно"},
    {.kind = ControlKind::Label,
     .name = "Label2",
     .left = 224,
     .top = 152,
     .width = 40,
     .height = 13,
     .caption = "Ошибки"},
    {.kind = ControlKind::Button,
     .name = "Button1",
     .left = 8,
     .top = 59,
     .width = 193,
     .height = 57,
     .tabOrder = 0,
     .caption = "Результат"},
    {.kind = ControlKind::ListBox,
     .name = "ListBox1",
     .left = 72,
     .top = 200,
     .width = 65,
     .height = 57,
     .tabOrder = 1},
};
} // namespace

const FormLayout TForm8::Layout{"Form8", 459, 334, kControls};
TForm8 *Form8 = nullptr;
int CorrectCount = 0;

TForm8::TForm8() : TForm(Layout)
{
    connect(Button1, &TButton::OnClick, this, &TForm8::Button1Click);
}

void TForm8::Button1Click()
{
    // In slot order, as QuestionTable lists them.
    const Selections selections{
        Form1->RadioGroup1->ItemIndex(),  Form2->RadioGroup1->ItemIndex(),  Form3->RadioGroup1->ItemIndex(),
        Form3->RadioGroup2->ItemIndex(),  Form3->RadioGroup3->ItemIndex(),  Form4->RadioGroup1->ItemIndex(),
        Form5->RadioGroup1->ItemIndex(),  Form6->RadioGroup2->ItemIndex(),  Form7->RadioGroup1->ItemIndex(),
        Form7->RadioGroup2->ItemIndex(),  Form10->RadioGroup1->ItemIndex(), Form11->RadioGroup1->ItemIndex(),
        Form12->RadioGroup1->ItemIndex(), Form13->RadioGroup1->ItemIndex(),
    };
    // Every press starts from nothing, so a corrected answer is counted as it
    // now stands and the list never grows past one line per question.
    const TallyResult result = Tally(selections);
    CorrectCount = result.correctCount;
    ErrorSlots = result.errorSlots;
    Label1->SetCaption(CountText(CorrectCount));
    ListBox1->Items().Assign(ResultLines(ErrorSlots));
}
