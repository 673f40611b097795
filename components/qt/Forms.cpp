// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TForm over a top-level QWidget whose controls sit at fixed positions: no
// Qt layout manages them, so none moves or changes size when the window does.
#include "components/Forms.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "components/core/Binding.h"
#include "components/core/FormLayout.h"
#include "components/core/Rules.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace {

using layout::TControlClass;
using layout::TSystemColor;

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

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

std::unique_ptr<TControl> MakeControl(std::unique_ptr<TControl::Impl> impl)
{
    switch (impl->controlClass) {
    case TControlClass::Label:
        return std::make_unique<TLabel>(std::move(impl));
    case TControlClass::Edit:
        return std::make_unique<TEdit>(std::move(impl));
    case TControlClass::Memo:
        return std::make_unique<TMemo>(std::move(impl));
    case TControlClass::Button:
        return std::make_unique<TButton>(std::move(impl));
    }
    return nullptr;
}

// The widget of one control, with the settings that belong to its class.
QWidget* CreateWidget(const layout::TControlLayout& settings, QWidget* parent)
{
    switch (settings.controlClass) {
    case TControlClass::Label: {
        auto* label = new qt::KLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(FromUtf8(settings.caption));
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    }
    case TControlClass::Edit: {
        auto* edit = new qt::KEdit(parent);
        edit->setText(FromUtf8(settings.text));
        edit->setReadOnly(settings.readOnly);
        // 0 sets no limit of the program's own; QLineEdit's default
        // would cut at 32767 characters.
        edit->setMaxLength(
            settings.maxLength == 0 ? std::numeric_limits<int>::max() : settings.maxLength);
        edit->autoSelect = settings.autoSelect;
        return edit;
    }
    case TControlClass::Memo: {
        auto* memo = new qt::KMemo(parent);
        memo->setReadOnly(settings.readOnly);
        memo->wantReturns = settings.wantReturns;
        memo->setTabChangesFocus(!settings.wantTabs);
        memo->setLineWrapMode(
            settings.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const bool vertical = settings.scrollBars == layout::TScrollStyle::Vertical
            || settings.scrollBars == layout::TScrollStyle::Both;
        const bool horizontal = settings.scrollBars == layout::TScrollStyle::Horizontal
            || settings.scrollBars == layout::TScrollStyle::Both;
        memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(
            horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return memo;
    }
    case TControlClass::Button: {
        auto* button = new qt::KButton(FromUtf8(settings.caption), parent);
        button->isDefault = settings.defaultButton;
        button->isCancel = settings.cancel;
        // Drawn as the default button; the form, not QPushButton, acts
        // on Enter (see KForm::keyPressEvent).
        button->setAutoDefault(false);
        button->setDefault(settings.defaultButton);
        return button;
    }
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- TForm

TForm::TForm()
    : impl_(std::make_unique<Impl>(*this))
{
    Application->GetImpl().EnsureToolkit();
}

TForm::~TForm()
{
    if (Application != nullptr && Application->GetImpl().focusedForm == this) {
        Application->GetImpl().focusedForm = nullptr;
    }
}

const std::string& TForm::Name() const
{
    return impl_->name;
}

std::string TForm::Caption() const
{
    return impl_->window ? impl_->window->windowTitle().toStdString() : std::string();
}

TControl* TForm::FindControl(std::string_view name) const
{
    for (const auto& control : impl_->controls) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

TControl* TForm::ActiveControl() const
{
    const QWidget* focus = impl_->window ? impl_->window->focusWidget() : nullptr;
    for (const auto& control : impl_->controls) {
        if (control->GetImpl().widget == focus) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::Close()
{
    if (impl_->window) {
        impl_->window->close();
    }
}

void TForm::LoadLayout(std::string_view layoutText, const TFormBindings& bindings)
{
    layout::TFormLayout layout = layout::ParseFormLayout(layoutText);
    layout::CheckBindings(layout, bindings);
    impl_->Build(layout, bindings);
    layout::BindFields(bindings, *this);
}

// ---------------------------------------------------------------- TForm::Impl

TForm::Impl::~Impl()
{
    if (window) {
        window->Detach();
        window->hide();
        window.reset(); // deletes the controls' widgets before the controls
    }
    controls.clear();
}

void TForm::Impl::Build(const layout::TFormLayout& formLayout, const TFormBindings& bindings)
{
    layout = formLayout;
    name = layout.name;
    window = std::make_unique<qt::KForm>(owner);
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
    // Controls are scaled only on a screen other than the layout's, by how
    // much the font's height grew there.
    const int textHeight = screenPixelsPerInch == layout.pixelsPerInch
        ? layout.textHeight
        : QFontMetrics(font).height();
    const auto scale
        = [&](int value) { return rules::ScaledExtent(value, textHeight, layout.textHeight); };

    auto* hider = new qt::KSelectionHider(window.get());
    for (const auto& settings : layout.controls) {
        auto impl = std::make_unique<TControl::Impl>();
        impl->name = settings.name;
        impl->controlClass = settings.controlClass;
        impl->parent = &owner;
        QWidget* widget = CreateWidget(settings, window.get());
        widget->setObjectName(FromUtf8(settings.name));
        widget->setGeometry(scale(settings.left), scale(settings.top), scale(settings.width),
            scale(settings.height));
        if (settings.controlClass == TControlClass::Label && settings.autoSize) {
            widget->resize(widget->sizeHint());
        }
        if (settings.controlClass == TControlClass::Edit && settings.autoSize) {
            widget->resize(widget->width(), widget->sizeHint().height());
        }
        if (settings.controlClass != TControlClass::Label) {
            widget->setFocusPolicy(settings.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        }
        if (settings.hideSelection
            && (settings.controlClass == TControlClass::Edit
                || settings.controlClass == TControlClass::Memo)) {
            hider->Watch(widget);
        }
        if (!settings.accessibleName.empty()) {
            widget->setAccessibleName(FromUtf8(settings.accessibleName));
        }
        impl->widget = widget;
        controls.push_back(MakeControl(std::move(impl)));
    }

    // Events, bound by handler name; every one is raised through Dispatch.
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const auto& settings = layout.controls[i];
        TControl* control = controls[i].get();
        if (!settings.accessibleLabel.empty()) {
            const TControl* label = owner.FindControl(settings.accessibleLabel);
            control->GetImpl().widget->setAccessibleName(
                static_cast<const TLabel*>(label)->GetImpl().Label()->text());
        }
        if (settings.controlClass == TControlClass::Button) {
            auto* button = static_cast<TButton*>(control);
            button->OnClick = layout::HandlerNamed(bindings, settings.onClick);
            QObject::connect(button->GetImpl().Button(), &QPushButton::clicked, window.get(),
                [button] { Application->Dispatch(button->OnClick, button); });
        }
        if (settings.controlClass == TControlClass::Memo) {
            auto* memo = static_cast<TMemo*>(control);
            memo->OnDblClick = layout::HandlerNamed(bindings, settings.onDblClick);
            memo->GetImpl().Memo()->onDoubleClick
                = [memo] { Application->Dispatch(memo->OnDblClick, memo); };
        }
    }
    owner.OnActivate = layout::HandlerNamed(bindings, layout.onActivate);

    // The tab order, and the first control in it takes the focus once the
    // window is shown.
    const auto sequence = layout::TabSequence(layout);
    QWidget* previous = nullptr;
    for (const auto* settings : sequence) {
        QWidget* widget = owner.FindControl(settings->name)->GetImpl().widget;
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        } else {
            widget->setFocus(Qt::OtherFocusReason);
        }
        previous = widget;
    }
}

void TForm::Impl::Show()
{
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

// ---------------------------------------------------------------- KForm

namespace qt {

KForm::KForm(TForm& owner)
    : owner_(&owner)
{
}

void KForm::PlaceAtFirstShow(QSize outerSize, bool centre)
{
    outerSize_ = outerSize;
    centre_ = centre;
    fitting_ = true;
    // The frame is not known before the window is shown: start with the
    // outer size as the client size and correct it once the frame is known.
    Place(QMargins());
}

void KForm::Place(QMargins frame)
{
    resize(outerSize_.width() - frame.left() - frame.right(),
        outerSize_.height() - frame.top() - frame.bottom());
    if (centre_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
            const QRect area = screen->geometry();
            // move() places the frame's top-left corner.
            move(area.x() + rules::CentredOrigin(area.width(), outerSize_.width()),
                area.y() + rules::CentredOrigin(area.height(), outerSize_.height()));
        }
    }
}

void KForm::FitFrame()
{
    const QWindow* handle = windowHandle();
    if (!fitting_ || !isVisible() || handle == nullptr) {
        return;
    }
    const QMargins frame = handle->frameMargins();
    if (!frame.isNull()) {
        fitting_ = false;
        Place(frame);
    }
}

void KForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fitting_) {
        FitFrame();
        // A window manager reports the frame soon after the window is mapped,
        // or never when there is none; after that, moves and resizes are the
        // user's.
        QTimer::singleShot(2000, this, [this] { fitting_ = false; });
    }
}

void KForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitFrame();
}

void KForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitFrame();
}

void KForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if ((!enter && !escape) || owner_ == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool plain
        = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    // Enter: the focused button, or else the default one. Escape: the cancel
    // button. Neither with Shift, Ctrl or Alt held.
    QPushButton* active = enter ? qobject_cast<QPushButton*>(focusWidget()) : nullptr;
    if (active == nullptr) {
        for (auto* button : findChildren<KButton*>()) {
            if (enter ? button->isDefault : button->isCancel) {
                active = button;
                break;
            }
        }
    }
    if (plain && active != nullptr && active->isEnabled() && active->isVisible()) {
        active->click();
        event->accept();
        return;
    }
    event->ignore();
}

void KForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (owner_ != nullptr && Application->MainForm() == owner_) {
        Application->Terminate();
    }
}

} // namespace qt
} // namespace kelvora
