// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TForm over a top-level QWidget whose controls sit at fixed positions: no
// Qt layout manages them, so none moves or changes size when the window does.
// This is the building and showing of the window; the window itself is
// KForm (FormWindow.cpp).
#include "components/Forms.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>

#include "components/core/FormImpl.h"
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
        return edit;
    }
    case TControlClass::Memo: {
        auto* memo = new qt::KMemo(parent);
        memo->setReadOnly(settings.readOnly);
        // Tab reaches a memo only when it wants tabs (the form's rules take
        // it otherwise); then it is a tab character.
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
        auto* button = new QPushButton(FromUtf8(settings.caption), parent);
        // Drawn as the default button; the form's keyboard rules, not
        // QPushButton, act on Enter.
        button->setAutoDefault(false);
        button->setDefault(settings.defaultButton);
        return button;
    }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TForm::Impl> NewFormImpl(TForm& form)
{
    Application->GetImpl().EnsureToolkit();
    return std::make_unique<qt::TQtForm>(form);
}

std::string TForm::Caption() const
{
    const auto& window = qt::QtForm(*this).window;
    return window ? window->windowTitle().toStdString() : std::string();
}

TControl* TForm::ActiveControl() const
{
    const auto& window = qt::QtForm(*this).window;
    return window ? qt::QtForm(*this).ControlOf(window->focusWidget()) : nullptr;
}

void TForm::Close()
{
    if (const auto& window = qt::QtForm(*this).window) {
        window->close();
    }
}

namespace qt {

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
    window = std::make_unique<KForm>(owner);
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
    selectionHider = new KSelectionHider(window.get());
    return { screenPixelsPerInch,
        screenPixelsPerInch == layout.pixelsPerInch ? layout.textHeight
                                                    : QFontMetrics(font).height() };
}

std::unique_ptr<TControl> TQtForm::CreateControl(
    const layout::TControlLayout& settings, const rules::TBounds& bounds)
{
    QWidget* widget = CreateWidget(settings, window.get());
    widget->setObjectName(FromUtf8(settings.name));
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    if (settings.controlClass == TControlClass::Label && settings.autoSize) {
        widget->resize(widget->sizeHint());
    }
    if (settings.controlClass == TControlClass::Edit && settings.autoSize) {
        auto* edit = static_cast<qt::KEdit*>(widget);
        edit->autoSize = true;
        edit->resize(edit->width(), edit->AutoSizeHeight());
    }
    if (settings.controlClass != TControlClass::Label) {
        widget->setFocusPolicy(settings.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        window->WatchKeys(widget);
    }
    if (settings.hideSelection
        && (settings.controlClass == TControlClass::Edit
            || settings.controlClass == TControlClass::Memo)) {
        selectionHider->Watch(widget);
    }
    if (!settings.accessibleName.empty()) {
        widget->setAccessibleName(FromUtf8(settings.accessibleName));
    }
    auto impl = std::make_unique<TControl::Impl>();
    impl->widget = widget;
    std::unique_ptr<TControl> control = NewControl(owner, settings, std::move(impl));

    // Every event is raised through Dispatch, with the handler bound by then.
    if (auto* button = dynamic_cast<TButton*>(control.get()); button != nullptr) {
        QObject::connect(button->GetImpl().Button(), &QPushButton::clicked, window.get(),
            [button] { Application->Dispatch(button->OnClick, button); });
    }
    if (auto* memo = dynamic_cast<TMemo*>(control.get()); memo != nullptr) {
        memo->GetImpl().Memo()->onDoubleClick
            = [memo] { Application->Dispatch(memo->OnDblClick, memo); };
    }
    return control;
}

void TQtForm::ControlsCreated()
{
    for (const auto& control : Controls()) {
        if (const std::string& label = control->Settings().accessibleLabel; !label.empty()) {
            QLabel* caption
                = static_cast<const TLabel*>(owner.FindControl(label))->GetImpl().Label();
            QWidget* widget = control->GetImpl().widget;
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
        QWidget* widget = owner.FindControl(settings->name)->GetImpl().widget;
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        } else {
            widget->setFocus(Qt::OtherFocusReason);
        }
        previous = widget;
    }
}

bool TQtForm::TakesInput(const TControl& control) const
{
    const QWidget* widget = control.GetImpl().widget;
    return widget->isEnabled() && widget->isVisible();
}

void TQtForm::FocusByKeyboard(TControl& control, bool forward, bool selectAll)
{
    QWidget* widget = control.GetImpl().widget;
    widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // QLineEdit selects all by itself on Tab; the rule may say otherwise.
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr) {
        if (selectAll) {
            edit->selectAll();
        } else {
            edit->deselect();
        }
    }
}

TControl* TQtForm::ControlOf(const QObject* object) const
{
    for (const auto& control : Controls()) {
        if (control->GetImpl().widget == object) {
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
