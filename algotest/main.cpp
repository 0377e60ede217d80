/*
 * Creates the test windows, then runs the application.
 */
#include "application.h"
#include "forms.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv, Program());
    Application->Initialize();
    // Must precede Run: TakeSnapshot aborts on a missing window.
    CreateForms(*Application);
    return Application->Run();
}
