// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TApplication over QApplication. The QApplication is made when the first
// form needs it, with no command-line arguments but the program's name, so
// that no option reaches Qt's own parsing.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <QAbstractButton>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include "components/Forms.h"
#include "components/core/Title.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace {

TApplication theApplication;

[[noreturn]] void ReportStartupFailure(const std::string& description, bool showBox)
{
    std::fprintf(stderr, "Application Error\n%s\n", description.c_str());
    std::fflush(stderr);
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

// Qt reports a display that cannot be reached (and any other fatal fault) as
// a fatal message and then aborts; the program ends as the platform does
// instead: "Application Error" and exit code 1.
void HandleToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        ReportStartupFailure(message.toStdString(), false);
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

std::string ExecutablePath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return path.string();
    }
    return program_invocation_name;
}

} // namespace

TApplication* Application = &theApplication;

TApplication::Impl::Impl()
    : title(rules::ApplicationTitle(ExecutablePath()))
    , programName(program_invocation_name)
{
    previousHandler = qInstallMessageHandler(HandleToolkitMessage);
    argv[0] = programName.data();
}

void TApplication::Impl::EnsureToolkit()
{
    if (toolkit || qApp != nullptr) {
        return;
    }
    argc = 1;
    toolkit = std::make_unique<QApplication>(argc, argv);
    // The desktop entry's id is the app-id that a Wayland window announces,
    // by which docks and task switchers find the entry's name and icon. The
    // name stays the executable's, which X11's WM_CLASS shows.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVORA_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral("kelvora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVORA_VERSION));
    // Closing the main form ends the application, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        // Read as PNG with Qt's own reader: the name has no suffix, and a
        // plain QIcon(name) would look its type up in the MIME database and
        // load every image format plugin to probe it, a good part of what the
        // window's start-up took beyond a plain Qt form.
        QImageReader reader(QStringLiteral(":/MAINICON"), "png");
        reader.setAutoDetectImageFormat(false);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
    }
    QObject::connect(toolkit.get(), &QApplication::focusChanged, toolkit.get(),
        [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void TApplication::Impl::FocusChanged(QWidget* now)
{
    if (now == nullptr) {
        return;
    }
    const auto* window = dynamic_cast<const qt::TFormWindow*>(now->window());
    if (TForm* form = window != nullptr ? window->Owner() : nullptr; form != nullptr) {
        form->GetImpl().FocusEntered();
    }
}

TApplication::TApplication()
    : impl_(std::make_unique<Impl>())
{
}

TApplication::~TApplication()
{
    if (impl_->toolkit) {
        // Still running at the process's end (tests): Qt's own globals may be
        // gone by now, so the windows and the toolkit are left to the system.
        for (auto& form : forms_) {
            (void)form.release();
        }
        (void)impl_->toolkit.release();
    }
}

void TApplication::Initialize()
{
    impl_->EnsureToolkit();
}

void TApplication::Run()
{
    impl_->EnsureToolkit();
    if (impl_->terminated || forms_.empty()) {
        return;
    }
    qt::QtForm(*forms_.front()).Show();
    QApplication::exec();
    // The process ends right after: destroy the form and its controls while
    // Qt is still whole.
    forms_.clear();
    impl_->toolkit.reset();
}

void TApplication::Terminate()
{
    impl_->terminated = true;
    QCoreApplication::exit(0);
}

std::string TApplication::Title() const
{
    return impl_->title;
}

void TApplication::ShowException(const std::exception& error)
{
    QWidget* previous = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
        QString::fromStdString(rules::WithFullStop(error.what())), QMessageBox::Ok, previous);
    box.exec();
    if (previous != nullptr) {
        previous->activateWindow();
    }
}

void TApplication::FailStartup(const std::string& description)
{
    ReportStartupFailure(description, true);
}

} // namespace kelvora
