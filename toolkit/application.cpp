// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"

#include "accessiblefactory.h"
#include "graphic.h"
#include "image.h"
#include "wayland.h"
#include "x11.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

TApplication *Application = nullptr;

namespace {

char kFallbackName[] = "app";

void ApplyStyle(const QString &name)
{
    if (QStyle *style = QStyleFactory::create(name)) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
}

// Watches the main window: minimising it minimises every other window shown,
// and restoring it brings back those that went down with it.
//
// Minimising is a request the window manager carries out when it gets to
// it. On a busy machine a pupil may restore the main window before the
// window manager has taken the others down: restoring one that is still on
// screen does nothing, and it goes down a moment later, left behind. Such a
// window is watched until it does, and restored again then.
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
        if (event->type() != QEvent::WindowStateChange)
            return false;
        if (watched == m_mainForm) {
            Follow();
        } else if (auto *form = qobject_cast<TForm *>(watched);
                   form && m_late.contains(form) && form->isMinimized()) {
            // The late minimising has come: undone once the event is
            // through, as a window's state is not changed inside its own
            // change.
            Forget(form);
            if (!m_mainForm->isMinimized())
                QTimer::singleShot(0, form, [form] {
                    if (form->isVisible() && form->isMinimized())
                        form->showNormal();
                });
        }
        return false;
    }

private:
    void Follow()
    {
        if (m_mainForm->isMinimized()) {
            while (!m_late.isEmpty())
                Forget(m_late.constFirst());
            for (const auto &form : m_forms) {
                if (form && form.get() != m_mainForm && form->isVisible() && !form->isMinimized()) {
                    m_minimised << form.get();
                    form->showMinimized();
                }
            }
        } else {
            // A window closed while down stays closed.
            for (const QPointer<TForm> &form : std::as_const(m_minimised)) {
                if (!form || !form->isVisible())
                    continue;
                if (x11::StateOf(form) == x11::NativeState::Shown) {
                    m_late << form;
                    form->installEventFilter(this);
                }
                if (form->isMinimized())
                    form->showNormal();
            }
            m_minimised.clear();
        }
    }

    void Forget(QPointer<TForm> form)
    {
        m_late.removeAll(form);
        if (form)
            form->removeEventFilter(this);
    }

    TForm *m_mainForm;
    const std::vector<std::unique_ptr<TForm>> &m_forms;
    QList<QPointer<TForm>> m_minimised;
    // Restored while their minimising was still to come.
    QList<QPointer<TForm>> m_late;
};

// Calls a function once, when the first window of the application is shown.
class FirstShowing final : public QObject {
public:
    explicit FirstShowing(std::function<void()> shown) : m_shown(std::move(shown))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_shown && event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            const std::function<void()> shown = std::move(m_shown);
            m_shown = nullptr;
            shown();
        }
        return false;
    }

private:
    std::function<void()> m_shown;
};

// Once a window has painted after being shown, builds in idle time the
// window created after it, the one its button shows next in the pupil's
// order: the press then finds that window built.
class BuildNextWhenPainted final : public QObject {
public:
    static constexpr int kSettleMs = 50;

    BuildNextWhenPainted(QWidget *form, std::function<void()> buildNext)
        : QObject(form), m_buildNext(std::move(buildNext))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            m_shown = true;
        } else if (m_shown && event->type() == QEvent::Paint) {
            m_shown = false;
            // A moment after the paint, once the picture is on screen and
            // the window system has settled, and long before a pupil can
            // have read the window and pressed on.
            QTimer::singleShot(kSettleMs, this, [this, watched] {
                watched->removeEventFilter(this);
                if (m_buildNext)
                    std::exchange(m_buildNext, nullptr)();
            });
        }
        return false;
    }

private:
    std::function<void()> m_buildNext;
    bool m_shown = false;
};

// Qt's own texts (the context menu of an edit or a listing) in the language
// of the system locale, from the catalogues Debian installs with
// qt6-translations-l10n: Qt Base's alone, as that is all the programs use,
// or the whole "qt" catalogue where a language has only that. The C locale
// is Qt's source language: nothing is looked up for it, so that start-up
// costs the same as without translations.
void LoadQtTranslations(QTranslator &translator)
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return;
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString separator = QStringLiteral("_");
    if (translator.load(locale, QStringLiteral("qtbase"), separator, directory) ||
        translator.load(locale, QStringLiteral("qt"), separator, directory))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

std::vector<char *> TApplication::QtArguments(int argc, char **argv, const ProgramInfo &program,
                                              const startup::QtOptions &options)
{
    std::vector<char *> arguments{argc > 0 && argv && argv[0] ? argv[0] : kFallbackName};
    if (program.name) {
        startup::OpenStandardStreams();
        if (const auto refusal = startup::PrepareEnvironment(program.name, options)) {
            std::fputs(refusal->c_str(), stderr);
            std::exit(EXIT_FAILURE);
        }
        for (int i = 1; i < argc && argv[i]; ++i)
            arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    return arguments;
}

TApplication::TApplication(int argc, char **argv, const ProgramInfo &program,
                           const startup::QtOptions &options)
    : m_arguments(QtArguments(argc, argv, program, options)),
      m_platformGuard(program.name ? program.name : m_arguments.front()), m_app(m_argc, m_arguments.data())
{
    // A platform with no screen (linuxfb without a frame buffer) or one Qt
    // cannot draw on would fail at the first window; Qt's own diagnostics of
    // it are dropped for the one line that says what is wrong.
    if (program.name) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            m_platformGuard.Refuse(startup::NoScreenMessage(program.name, QGuiApplication::platformName()));
        if (screen->depth() < startup::kLeastScreenDepth)
            m_platformGuard.Refuse(startup::ScreenDepthMessage(program.name, screen->depth()));
    }
    m_platformGuard.Release();
    Application = this;
    // Closing the main window ends the program; closing any other only
    // hides it, even when it is the last one visible.
    QApplication::setQuitOnLastWindowClosed(false);
    LoadQtTranslations(m_qtTranslations);
    const bool hasTahoma = SetUpLook();
    if (!program.name)
        return;

    // The X11 class and the Wayland app id, by which the taskbar and the
    // compositor match the windows with the menu entry and its icon.
    QApplication::setApplicationName(QString::fromUtf8(program.name));
    QApplication::setApplicationVersion(QString::fromUtf8(program.version));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(program.desktopId));
    QApplication::setWindowIcon(startup::EmbeddedIcon());

    if (!options.style.isEmpty())
        ApplyStyle(options.style);
    if (!hasTahoma) {
        const std::string message =
            startup::MissingFaceMessage(program.name, QFontInfo(QApplication::font()).family());
        std::fputs(message.c_str(), stderr);
    }
}

TApplication::~TApplication()
{
    DestroyForms();
    wayland::SettleReadersBeforeClosing();
    Application = nullptr;
}

const std::vector<std::unique_ptr<TForm>> &TApplication::Forms()
{
    for (std::size_t slot = 0; slot < m_forms.size(); ++slot)
        Build(slot);
    return m_forms;
}

TForm *TApplication::FindForm(QStringView name)
{
    for (std::size_t slot = 0; slot < m_names.size(); ++slot) {
        if (m_names[slot] == name) {
            Build(slot);
            return m_forms[slot].get();
        }
    }
    return nullptr;
}

bool TApplication::IsBuilt(QStringView name) const
{
    for (std::size_t slot = 0; slot < m_names.size(); ++slot)
        if (m_names[slot] == name)
            return m_forms[slot] != nullptr;
    return false;
}

void TApplication::DestroyForms()
{
    m_firstShowing.reset();
    m_minimiseTogether.reset();
    m_mainForm = nullptr;
    m_forms.clear();
    m_names.clear();
    m_builders.clear();
    for (const auto &clear : m_clearReferences)
        clear();
    m_clearReferences.clear();
}

bool TApplication::SetUpLook()
{
    // A Tahoma known to the system wins; otherwise the face packaged with
    // Wine, which has the same metrics.
    bool hasTahoma = QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
    if (!hasTahoma)
        hasTahoma = QFontDatabase::addApplicationFont(QString::fromLatin1(startup::kTahomaFile)) >= 0;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    ApplyStyle(QStringLiteral("Windows"));

    InstallAccessibility();
    return hasTahoma;
}

void TApplication::Build(std::size_t slot)
{
    if (m_forms[slot] || !m_builders[slot])
        return;
    // Taken first, so that a window is built once whatever its building uses.
    const std::function<void()> build = std::move(m_builders[slot]);
    m_builders[slot] = nullptr;
    build();
}

void TApplication::WatchFirstShowing()
{
    if (!m_firstShowing)
        m_firstShowing = std::make_unique<FirstShowing>([this] { Build(m_forms.size() - 1); });
}

void TApplication::Adopt(std::size_t slot, std::unique_ptr<TForm> form)
{
    form->BindHandlers();
    if (!m_mainForm) {
        m_mainForm = form.get();
        m_mainForm->SetMainWindow(true);
        m_minimiseTogether = std::make_unique<MinimiseTogether>(m_mainForm, m_forms);
        // Another client destroying the main window ends the program as
        // closing it does, rather than leaving it running with no window.
        x11::OnDestroyedFromOutside(m_mainForm, [] { QCoreApplication::exit(0); });
    }
    new BuildNextWhenPainted(form.get(), [this, next = slot + 1] {
        if (next >= m_forms.size())
            return;
        Build(next);
        // Its pictures too, in a turn of their own, which its first paint
        // would otherwise decode.
        TForm *built = m_forms[next].get();
        if (!built)
            return;
        QTimer::singleShot(0, built, [built] {
            for (TImage *image : built->findChildren<TImage *>())
                if (const TGraphic *graphic = image->Picture().Graphic())
                    graphic->Image();
        });
    });
    m_forms[slot] = std::move(form);
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    return QApplication::exec();
}
