// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TApplication's primitives over QApplication. The QApplication is made when
// the first form needs it, with no command-line arguments but the program's
// name, so that no option reaches Qt's own parsing, and with Qt's own
// translation for the system's locale, so that what Qt itself shows (the edit
// boxes' context menus) speaks the desktop's language.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTranslator>

#include "components/Forms.h"
#include "components/core/ApplicationImpl.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace {

// Ends a failed start: the report on standard error unless it is there
// already, the box where a screen is, and exit code 1.
[[noreturn]] void ReportStartupFailure(const std::string& description, bool showBox, bool print)
{
    if (print) {
        ReportStartupFailureOnStandardError(description);
    }
    if (showBox && qApp != nullptr && QGuiApplication::primaryScreen() != nullptr) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
            QString::fromStdString(description), QMessageBox::Ok);
        box.exec();
    }
    std::fflush(stdout);
    // Qt's state is not to be trusted here (a fatal message may come from
    // inside its start-up), so nothing is torn down.
    std::_Exit(1);
}

QtMessageHandler previousHandler = nullptr;
// Set while the QApplication is being made, when a fatal message means that
// no platform plugin could start: on a desktop, that no display answered.
bool startingToolkit = false;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// What Qt was to start on, in words: the display that the environment names
// for the platform that Qt picks (QT_QPA_PLATFORM, or X11 unless the session
// is Wayland's).
std::string DisplayTried()
{
    std::string platform = Environment("QT_QPA_PLATFORM");
    if (platform.empty()) {
        platform = Environment("XDG_SESSION_TYPE") == "wayland" ? "wayland" : "xcb";
    }
    if (platform.rfind("wayland", 0) == 0) {
        const std::string display = Environment("WAYLAND_DISPLAY");
        return "the Wayland display \"" + (display.empty() ? std::string("wayland-0") : display)
            + "\"" + (display.empty() ? " (WAYLAND_DISPLAY is not set)" : "");
    }
    if (platform == "xcb") {
        const std::string display = Environment("DISPLAY");
        return display.empty() ? std::string("no X display: DISPLAY is not set")
                               : "the X display \"" + display + "\"";
    }
    return "the platform \"" + platform + "\"";
}

// Qt reports a display that cannot be reached (and any other fatal fault) as
// a fatal message and then aborts; the program ends as the platform does
// instead: "Application Error" and exit code 1, with what went wrong in a
// user's words where Qt's would only suggest reinstalling.
void HandleToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        ReportStartupFailure(startingToolkit
                ? "No display could be reached. Tried " + DisplayTried() + "."
                : message.toStdString(),
            false, true);
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

// The icon "MAINICON", with the same picture at every other size embedded
// beside it (kelvora_add_main_icon), so that a screen of any scale draws it
// sharp. Read as PNG with Qt's own reader: the names have no suffix that
// says so, and a plain QIcon(name) would look its type up in the MIME
// database and load every image format plugin to probe it, a good part of
// what the window's start-up took beyond a plain Qt form.
QIcon MainIcon()
{
    QIcon icon;
    const auto add = [&icon](const QString& name) {
        QImageReader reader(name, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    };
    add(QStringLiteral(":/MAINICON"));
    const QDir sizes(QStringLiteral(":/MAINICON.sizes"));
    for (const QString& name : sizes.entryList(QDir::Files)) {
        add(sizes.filePath(name));
    }
    return icon;
}

// The form's window is a main window to screen readers (a frame in AT-SPI),
// not the plain pane that Qt makes of a QWidget.
QAccessibleInterface* FormWindowAccessible(const QString& /*className*/, QObject* object)
{
    auto* window = dynamic_cast<qt::TFormWindow*>(object);
    return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

struct TQtApplication final : TApplication::Impl {
    TQtApplication();
    ~TQtApplication() override;

    // Creates the QApplication when there is none yet, with no command-line
    // arguments but the program's name.
    void EnsureToolkit() override;
    [[nodiscard]] std::string ExecutablePath() const override;
    void ShowMainForm(TForm& form) override;
    bool RunMessageLoop() override;
    void EndMessageLoop() override;
    void FormsDestroyed() override;
    [[nodiscard]] bool LeavesFormsAtExit() const override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    [[noreturn]] void EndAfterStartupFailure(const std::string& description) override;

    // Called by Qt whenever the focus moves; raises OnActivate.
    void FocusChanged(QWidget* now);

    std::unique_ptr<QApplication> toolkit;
    std::string programName;
    int argc = 1;
    char* argv[2] = { nullptr, nullptr };
};

std::string TQtApplication::ExecutablePath() const
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return path.string();
    }
    return program_invocation_name;
}

TQtApplication::TQtApplication()
    : programName(program_invocation_name)
{
    previousHandler = qInstallMessageHandler(HandleToolkitMessage);
    argv[0] = programName.data();
}

void TQtApplication::EnsureToolkit()
{
    if (toolkit || qApp != nullptr) {
        return;
    }
    argc = 1;
    startingToolkit = true;
    toolkit = std::make_unique<QApplication>(argc, argv);
    startingToolkit = false;
    // The desktop entry's id is the app-id that a Wayland window announces,
    // by which docks and task switchers find the entry's name and icon. The
    // name stays the executable's, which X11's WM_CLASS shows.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVORA_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral("kelvora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVORA_VERSION));
    // Closing the main form ends the application, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        QApplication::setWindowIcon(MainIcon());
    }
    auto* translation = new QTranslator(toolkit.get());
    if (translation->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translation);
    }
    QAccessible::installFactory(FormWindowAccessible);
    QObject::connect(toolkit.get(), &QApplication::focusChanged, toolkit.get(),
        [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void TQtApplication::FocusChanged(QWidget* now)
{
    if (now == nullptr) {
        return;
    }
    const auto* window = dynamic_cast<const qt::TFormWindow*>(now->window());
    if (TForm* form = window != nullptr ? window->Owner() : nullptr; form != nullptr) {
        form->GetImpl().FocusEntered();
    }
}

TQtApplication::~TQtApplication()
{
    if (toolkit) {
        // Still running at the process's end (tests): Qt's own globals may be
        // gone by now, so the windows and the toolkit are left to the system.
        (void)toolkit.release();
    }
}

bool TQtApplication::LeavesFormsAtExit() const
{
    return toolkit != nullptr;
}

void TQtApplication::ShowMainForm(TForm& form)
{
    qt::QtForm(form).Show();
}

bool TQtApplication::RunMessageLoop()
{
    QApplication::exec();
    return true;
}

void TQtApplication::FormsDestroyed()
{
    toolkit.reset();
}

void TQtApplication::EndMessageLoop()
{
    QCoreApplication::exit(0);
}

void TQtApplication::ShowErrorBox(const std::string& caption, const std::string& text)
{
    QWidget* previous = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
        QString::fromStdString(text), QMessageBox::Ok, previous);
    box.exec();
    if (previous != nullptr) {
        previous->activateWindow();
    }
}

void TQtApplication::EndAfterStartupFailure(const std::string& description)
{
    ReportStartupFailure(description, true, false);
}

} // namespace

std::unique_ptr<TApplication::Impl> NewApplicationImpl()
{
    return std::make_unique<TQtApplication>();
}

} // namespace kelvora
