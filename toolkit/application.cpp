#include "application.h"

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontDatabase>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

TApplication *Application = nullptr;

namespace {

const char kTahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";
char kFallbackName[] = "app";

// Pictures are graphics with the name and description their layout gives;
// windows are frames titled by their caption, as a screen reader expects a
// top-level window to be (a plain widget would be an unnamed filler).
QAccessibleInterface *ToolkitAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("TForm") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// Watches the main window: minimising it minimises every other window shown,
// and restoring it brings back those that went down with it.
class MinimiseTogether final : public QObject {
public:
    MinimiseTogether(TForm *mainForm, const std::vector<std::unique_ptr<TForm>> &forms)
        : m_mainForm(mainForm), m_forms(forms)
    {
        mainForm->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_mainForm && event->type() == QEvent::WindowStateChange)
            Follow();
        return false;
    }

private:
    void Follow()
    {
        if (m_mainForm->isMinimized()) {
            for (const auto &form : m_forms) {
                if (form.get() != m_mainForm && form->isVisible() && !form->isMinimized()) {
                    m_minimised << form.get();
                    form->showMinimized();
                }
            }
        } else {
            for (const QPointer<TForm> &form : std::as_const(m_minimised))
                if (form && form->isMinimized())
                    form->showNormal();
            m_minimised.clear();
        }
    }

    TForm *m_mainForm;
    const std::vector<std::unique_ptr<TForm>> &m_forms;
    QList<QPointer<TForm>> m_minimised;
};

} // namespace

TApplication::TApplication(int argc, char **argv)
    : m_argv{argc > 0 && argv && argv[0] ? argv[0] : kFallbackName, nullptr}, m_app(m_argc, m_argv)
{
    Application = this;
    // Closing the main window ends the program; closing any other only
    // hides it, even when it is the last one visible.
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpLook();
}

TApplication::~TApplication()
{
    DestroyForms();
    Application = nullptr;
}

TForm *TApplication::FindForm(QStringView name) const
{
    for (const auto &form : m_forms)
        if (form->objectName() == name)
            return form.get();
    return nullptr;
}

void TApplication::DestroyForms()
{
    m_minimiseTogether.reset();
    m_mainForm = nullptr;
    m_forms.clear();
    for (const auto &clear : m_clearReferences)
        clear();
    m_clearReferences.clear();
}

void TApplication::SetUpLook()
{
    // A Tahoma known to the system wins; otherwise the face packaged with
    // Wine, which has the same metrics.
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaFile));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }

    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(ToolkitAccessible);
        factoryInstalled = true;
    }
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    form->BindHandlers();
    if (!m_mainForm) {
        m_mainForm = form.get();
        m_mainForm->SetMainWindow(true);
        m_minimiseTogether = std::make_unique<MinimiseTogether>(m_mainForm, m_forms);
    }
    m_forms.push_back(std::move(form));
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    return QApplication::exec();
}
