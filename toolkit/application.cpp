#include "application.h"

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

TApplication *Application = nullptr;

namespace {

const char kTahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";
char kFallbackName[] = "app";

// Pictures have no accessible text of their own, but a screen reader should
// still learn that one is there.
QAccessibleInterface *ImageAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TImage") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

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
    m_forms.clear();
    Application = nullptr;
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
        QAccessible::installFactory(ImageAccessible);
        factoryInstalled = true;
    }
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    return QApplication::exec();
}
