// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The Qt side of the component layer: the form's window and its Impl
// (TQtForm), the hidden selection that every text control shares, and what
// every control is on Qt (TNativeControl, TWidgetControl). Each control
// class's own widget and Impl are in its file (Label.cpp, Edit.cpp,
// Memo.cpp, Button.cpp), the application's in Application.cpp. Only this
// folder includes it; the Qt-only tests see the widgets through
// TestAccess.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "components/Forms.h"
#include "components/core/ControlImpl.h"
#include "components/core/FormImpl.h"

namespace kelvora::qt {

// The form's window. It hands the key presses of the form's controls to the
// form's keyboard rules (TForm::Impl::ApplyKey) before the controls see
// them, keeps the window's outer size once the frame is known, activates the
// form once it is first shown, focus or not, and ends the application when
// the main form closes.
class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& owner);
    [[nodiscard]] TForm* Owner() const { return owner_; }
    // Cleared when the form is being destroyed, so no event reaches it.
    void Detach() { owner_ = nullptr; }

    // The outer size (frame included) to keep once the window system
    // reports the frame, and whether to centre by it on the primary screen.
    void PlaceAtFirstShow(QSize outerSize, bool centre);
    // Routes the key presses of a control's widget through the form.
    void WatchKeys(QWidget* control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Once the window system reports the frame, shrinks the client area so
    // that the outer size is kept, and centres again by it.
    void FitFrame();
    void Place(QMargins frame);

    TForm* owner_;
    QSize outerSize_;
    bool centre_ = false;
    bool fitting_ = false;
    bool activatedOnShow_ = false;
};

// Hides a control's selection while it has no focus (HideSelection), by
// painting the selection in the control's own background and text colours.
// Qt would otherwise paint it in the inactive colours.
class TSelectionHider : public QObject {
public:
    using QObject::QObject;
    void Watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply(QWidget* widget);
    bool applying_ = false;
};

// The Qt side of a form: its window, built from the layout by the hooks
// that the shared TForm calls.
struct TQtForm final : TForm::Impl {
    explicit TQtForm(TForm& form)
        : TForm::Impl(form)
    {
    }
    ~TQtForm() override;

    TScreenText BuildWindow(const layout::TFormLayout& layout) override;
    void ControlsCreated() override;
    [[nodiscard]] std::string Caption() const override;
    [[nodiscard]] TControl* ActiveControl() const override;
    void RequestClose() override;

    // What every control's widget gets from the form, for the Impl::New of
    // each class: its name, its place at bounds, its accessible name, and,
    // when its class takes the focus, its focus policy and the form's
    // keyboard rules.
    void AddControlWidget(
        QWidget* widget, const layout::TControlSettings& settings, const rules::TBounds& bounds);

    // Shows the window, centred at the first showing, and activates it.
    void Show();
    // The control whose widget object is, or nullptr.
    [[nodiscard]] TControl* ControlOf(const QObject* object) const;

    std::unique_ptr<TFormWindow> window;
    TSelectionHider* selectionHider = nullptr; // a child of the window
    bool shownOnce = false;
};

inline TQtForm& QtForm(const TForm& form)
{
    return static_cast<TQtForm&>(form.GetImpl());
}

} // namespace kelvora::qt

namespace kelvora {

// A control on Qt: its widget, a child of the form's window, which owns it.
struct TNativeControl {
    explicit TNativeControl(QWidget* control)
        : widget(control)
    {
    }
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;
    virtual ~TNativeControl() = default;

    // The keyboard rules' line break (keys::TKeyAction::LineBreak), which
    // only a memo is ever given.
    virtual void InsertLineBreak() { }

    QWidget* widget;
};

namespace qt {

// UTF-8 to Qt's UTF-16 and back. A leading U+FEFF is a character like any
// other and is kept; QString::fromUtf8 would drop it as a byte order mark.
QString FromUtf8(std::string_view text);
std::string ToUtf8Nfc(const QString& text);

// Keyboard.cpp: a Qt key (QKeyEvent::key) as the layer's, Other for one
// that it does not name, and back (Qt::Key_unknown for Other).
[[nodiscard]] TKey KeyOf(int qtKey);
[[nodiscard]] Qt::Key QtKeyOf(TKey key);

// The primitives that every control has, over its widget, for the Impl of
// each class (Interface) to build on.
template <class Interface> class TWidgetControl : public Interface, public TNativeControl {
public:
    explicit TWidgetControl(QWidget* control)
        : TNativeControl(control)
    {
    }

    [[nodiscard]] TNativeControl& Native() override { return *this; }
    [[nodiscard]] const TNativeControl& Native() const override { return *this; }
    [[nodiscard]] rules::TBounds Bounds() const override
    {
        return { widget->x(), widget->y(), widget->width(), widget->height() };
    }
    [[nodiscard]] bool Focused() const override { return widget->hasFocus(); }
    void SetFocus() override { widget->setFocus(Qt::OtherFocusReason); }
    [[nodiscard]] bool TakesInput() const override
    {
        return widget->isEnabled() && widget->isVisible();
    }
    void FocusByKeyboard(bool forward, keys::TEntrySelection /*selection*/) override
    {
        widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
};

} // namespace qt

} // namespace kelvora
