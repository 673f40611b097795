// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TForm over a top-level QWidget whose controls sit at fixed positions: no
// Qt layout manages them, so none moves or changes size when the window does.
// This is the building and showing of the window; the window itself is
// TFormWindow (FormWindow.cpp).
#include "components/Forms.h"

#include <algorithm>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QStringDecoder>

#include "components/core/ApplicationImpl.h"
#include "components/core/FormImpl.h"
#include "components/core/FormLayout.h"
#include "components/core/Scaling.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace {

using layout::TSystemColor;
using qt::FromUtf8;

QPalette::ColorRole RoleOf(TSystemColor color)
{
    switch (color) {
    case TSystemColor::BtnFace:
        return QPalette::Window;
    case TSystemColor::Window:
        return QPalette::Base;
    case TSystemColor::WindowText:
        return QPalette::WindowText;
    case TSystemColor::BtnText:
        return QPalette::ButtonText;
    }
    return QPalette::Window;
}

// The form's font: the layout's family where the system has it, else the
// system's own sans serif, at the layout's height scaled to the screen.
QFont FormFont(const layout::TFormLayout& layout, int screenPixelsPerInch)
{
    const QString family = FromUtf8(layout.font.name);
    QFont font = QFontDatabase::hasFamily(family)
        ? QFont(family)
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const int height
        = rules::ScaledFontHeight(layout.font.height, screenPixelsPerInch, layout.pixelsPerInch);
    font.setPixelSize(std::max(1, std::abs(height)));
    font.setBold(layout.font.bold);
    font.setItalic(layout.font.italic);
    font.setUnderline(layout.font.underline);
    font.setStrikeOut(layout.font.strikeOut);
    return font;
}

} // namespace

std::unique_ptr<TForm::Impl> NewFormImpl(TForm& form)
{
    Application->GetImpl().EnsureToolkit();
    return std::make_unique<qt::TQtForm>(form);
}

namespace qt {

std::string TQtForm::Caption() const
{
    return window ? window->windowTitle().toStdString() : std::string();
}

TControl* TQtForm::ActiveControl() const
{
    return window ? ControlOf(window->focusWidget()) : nullptr;
}

void TQtForm::RequestClose()
{
    if (window) {
        window->close();
    }
}

QString FromUtf8(std::string_view text)
{
    // Stateless: a sequence cut short at the end becomes U+FFFD, as with
    // QString::fromUtf8, rather than waiting for more bytes.
    QStringDecoder decode(QStringConverter::Utf8,
        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToUtf8Nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toUtf8().toStdString();
}

TQtForm::~TQtForm()
{
    if (window) {
        window->Detach();
        window->hide();
        window.reset(); // deletes the controls' widgets before the controls
    }
}

TForm::Impl::TScreenText TQtForm::BuildWindow(const layout::TFormLayout& layout)
{
    window = std::make_unique<TFormWindow>(owner);
    window->setObjectName(FromUtf8(layout.name));
    window->setWindowTitle(FromUtf8(layout.caption));
    window->setBackgroundRole(RoleOf(layout.color));
    window->setForegroundRole(RoleOf(layout.font.color));
    window->setAutoFillBackground(true);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenPixelsPerInch
        = screen != nullptr ? qRound(screen->logicalDotsPerInch()) : layout.pixelsPerInch;
    const QFont font = FormFont(layout, screenPixelsPerInch);
    window->setFont(font);
    selectionHider = new TSelectionHider(window.get());
    return { screenPixelsPerInch,
        screenPixelsPerInch == layout.pixelsPerInch ? layout.textHeight
                                                    : QFontMetrics(font).height() };
}

void TQtForm::AddControlWidget(
    QWidget* widget, const layout::TControlSettings& settings, const rules::TBounds& bounds)
{
    widget->setObjectName(FromUtf8(settings.name));
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    if (layout::TakesFocus(settings.controlClass)) {
        widget->setFocusPolicy(settings.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        window->WatchKeys(widget);
    }
    if (!settings.accessibleName.empty()) {
        widget->setAccessibleName(FromUtf8(settings.accessibleName));
    }
}

void TQtForm::ControlsCreated()
{
    for (const auto& control : Controls()) {
        if (const std::string& label = control->Settings().accessibleLabel; !label.empty()) {
            // CheckBindings has made sure that it names a label.
            auto* caption = static_cast<QLabel*>(
                static_cast<const TLabel&>(*owner.FindControl(label)).GetImpl().Native().widget);
            QWidget* widget = control->GetImpl().Native().widget;
            widget->setAccessibleName(caption->text());
            // The buddy is what Qt's accessibility reports as the box's
            // label (a labelled-by relation). A caption without & has no
            // shortcut, so the buddy adds none.
            caption->setBuddy(widget);
        }
    }
    // Qt's focus chain follows the tab order too, for what walks it besides
    // the keyboard (accessibility); the first control in it takes the focus
    // once the window is shown.
    QWidget* previous = nullptr;
    for (const auto* settings : layout::TabSequence(Layout())) {
        QWidget* widget = owner.FindControl(settings->name)->GetImpl().Native().widget;
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        } else {
            widget->setFocus(Qt::OtherFocusReason);
        }
        previous = widget;
    }
}

TControl* TQtForm::ControlOf(const QObject* object) const
{
    for (const auto& control : Controls()) {
        if (control->GetImpl().Native().widget == object) {
            return control.get();
        }
    }
    return nullptr;
}

void TQtForm::Show()
{
    const layout::TFormLayout& layout = Layout();
    if (!shownOnce) {
        shownOnce = true;
        const QSize outer(layout.width, layout.height);
        window->PlaceAtFirstShow(outer, layout.position == layout::TPosition::ScreenCenter);
        if (layout.position == layout::TPosition::Designed) {
            window->move(layout.left, layout.top);
        }
    }
    window->show();
    // Without a window manager nothing else would activate the window, and
    // it would never get the keyboard focus.
    window->activateWindow();
    window->raise();
}

} // namespace qt
} // namespace kelvora
