// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The Qt side of the component layer: the Impl structures behind the public
// headers and the widget classes that give Qt's widgets the platform's rules
// (the form's default button, a memo's line breaks and double click, an edit
// box's selection on entry). Only this folder includes it.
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
#include "components/core/FormLayout.h"

namespace kelvora::qt {

// The form's window. It implements the default-button rule: Enter that no
// control took reaches it, and it clicks the active button; likewise Escape
// and a cancel button, of which the main window has none.
class KForm : public QWidget {
public:
    explicit KForm(TForm& owner);
    [[nodiscard]] TForm* Owner() const { return owner_; }
    // Cleared when the form is being destroyed, so no event reaches it.
    void Detach() { owner_ = nullptr; }

    // The outer size (frame included) to keep once the window system
    // reports the frame, and whether to centre by it on the primary screen.
    void PlaceAtFirstShow(QSize outerSize, bool centre);

protected:
    void keyPressEvent(QKeyEvent* event) override;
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

class KEdit : public QLineEdit {
public:
    explicit KEdit(QWidget* parent)
        : QLineEdit(parent)
    {
    }
    bool autoSelect = true;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

class KMemo : public QPlainTextEdit {
public:
    explicit KMemo(QWidget* parent)
        : QPlainTextEdit(parent)
    {
    }
    bool wantReturns = true;
    std::function<void()> onDoubleClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class KButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    bool isDefault = false;
    bool isCancel = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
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

} // namespace kelvora::qt

namespace kelvora {

struct TControl::Impl {
    std::string name;
    layout::TControlClass controlClass = layout::TControlClass::Label;
    TForm* parent = nullptr;
    TControl* owner = nullptr;
    QWidget* widget = nullptr; // a child of the form's window, which owns it

    [[nodiscard]] QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget); }
    [[nodiscard]] qt::KMemo* Memo() const { return static_cast<qt::KMemo*>(widget); }
    [[nodiscard]] QPushButton* Button() const { return static_cast<QPushButton*>(widget); }
    [[nodiscard]] QLabel* Label() const { return static_cast<QLabel*>(widget); }
};

struct TForm::Impl {
    explicit Impl(TForm& form)
        : owner(form)
    {
    }
    ~Impl();

    // Builds the window and its controls, hidden.
    void Build(const layout::TFormLayout& layout, const TFormBindings& bindings);
    // Shows the window, centred at the first showing, and activates it.
    void Show();

    TForm& owner;
    std::string name;
    layout::TFormLayout layout;
    std::unique_ptr<qt::KForm> window;
    std::vector<std::unique_ptr<TControl>> controls;
    bool shownOnce = false;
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
    TForm* focusedForm = nullptr;
    bool terminated = false;
};

} // namespace kelvora
