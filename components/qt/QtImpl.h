// The Qt side of the component layer: the form's window, the widget
// classes that give Qt's widgets the platform's ways (a memo's line breaks
// and double click, a hidden selection), and the Impl structures behind the
// public headers. Only this folder includes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "components/Forms.h"
#include "components/core/FormImpl.h"

namespace kelvora::qt {

// The form's window. It hands the key presses of the form's controls to the
// form's keyboard rules (TForm::Impl::ApplyKey) before the controls see
// them, keeps the window's outer size once the frame is known, and ends the
// application when the main form closes.
class KForm : public QWidget {
public:
    explicit KForm(TForm& owner);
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
};

class KLabel : public QLabel {
public:
    using QLabel::QLabel;
};

class KMemo : public QPlainTextEdit {
public:
    explicit KMemo(QWidget* parent)
        : QPlainTextEdit(parent)
    {
    }
    std::function<void()> onDoubleClick;

    // A plain line break at the caret, unless the memo is read-only. Qt's
    // own Shift+Enter would insert U+2028, which is no line of Lines.
    void InsertLineBreak();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Hides a control's selection while it has no focus (HideSelection), by
// painting the selection in the control's own background and text colours.
// Qt would otherwise paint it in the inactive colours.
class KSelectionHider : public QObject {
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
    std::unique_ptr<TControl> CreateControl(
        const layout::TControlLayout& settings, const rules::TBounds& bounds) override;
    void ControlsCreated() override;
    [[nodiscard]] bool TakesInput(const TControl& control) const override;
    void FocusByKeyboard(TControl& control, bool forward, bool selectAll) override;

    // Shows the window, centred at the first showing, and activates it.
    void Show();
    // The control whose widget object is, or nullptr.
    [[nodiscard]] TControl* ControlOf(const QObject* object) const;

    std::unique_ptr<KForm> window;
    KSelectionHider* selectionHider = nullptr; // a child of the window
    bool shownOnce = false;
};

inline TQtForm& QtForm(const TForm& form)
{
    return static_cast<TQtForm&>(form.GetImpl());
}

} // namespace kelvora::qt

namespace kelvora {

struct TControl::Impl {
    QWidget* widget = nullptr; // a child of the form's window, which owns it

    [[nodiscard]] QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget); }
    [[nodiscard]] qt::KMemo* Memo() const { return static_cast<qt::KMemo*>(widget); }
    [[nodiscard]] QPushButton* Button() const { return static_cast<QPushButton*>(widget); }
    [[nodiscard]] QLabel* Label() const { return static_cast<QLabel*>(widget); }
};

struct TApplication::Impl {
    Impl();
    // Creates the QApplication when there is none yet, with no command-line
    // arguments but the program's name.
    void EnsureToolkit();
    // Called by Qt whenever the focus moves; raises OnActivate.
    void FocusChanged(QWidget* now);

    std::unique_ptr<QApplication> toolkit;
    std::string title;
    std::string programName;
    int argc = 1;
    char* argv[2] = { nullptr, nullptr };
    bool terminated = false;
};

} // namespace kelvora
