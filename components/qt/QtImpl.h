// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The Qt side of the component layer: the form's window, the widget
// classes that give Qt's widgets the platform's ways (an edit box's one
// line, a memo's line breaks, wrapping, copying and double click, a hidden
// selection), what every control is on Qt (TNativeControl, TWidgetControl)
// and the Impl structures of the form and the application. Each control
// class's own Impl is in its file (Label.cpp, Edit.cpp, Memo.cpp,
// Button.cpp). Only this folder includes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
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

class TLabelWidget : public QLabel {
public:
    using QLabel::QLabel;
};

// Keeps an edit box on one line: of text pasted, dropped, set, typed or sent
// by an input method, the box takes only what comes before its first line
// break, CR, LF, U+2028 or U+2029 (rules::SingleLineText), as the Windows
// single-line edit does with a paste. QLineEdit would keep the line break,
// draw it like a space and hand it on in Text. A validator is the one place
// that every change of a QLineEdit's text passes through; it sees the change
// only as the whole new text and the cursor after it, so it finds the
// inserted part by the text it last accepted. Rewriting the text clears the
// box's undo history.
class TSingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

private:
    mutable QString accepted_;
};

// An edit box: a QLineEdit that keeps to one line (TSingleLineValidator),
// whose pastes and drops are cut before they are inserted, so that a cut
// paste or drop is undone as any other (TSingleLineValidator's rewrite would
// clear the undo history), whose drops from elsewhere are copies, and whose
// AutoSize height follows its font.
class TEditWidget : public QLineEdit {
public:
    explicit TEditWidget(QWidget* parent);

    // The height that shows a line of the box's font whole: the font's
    // height and QLineEdit's own margins, with the frame that the style draws
    // around the text. sizeHint() would add the padding that some styles put
    // around it (36 pixels under Adwaita), more than the stored layout leaves.
    [[nodiscard]] int AutoSizeHeight() const;
    // Whether the box keeps AutoSizeHeight() when its style or font changes.
    bool autoSize = false;

    // Where the clipboard's text (mode: the clipboard or the X11 selection)
    // holds a line break, pastes its first line over the selection as
    // QLineEdit's paste would and returns true; otherwise does nothing and
    // returns false, leaving the paste to Qt.
    bool PasteFirstLine(QClipboard::Mode mode);

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Inserts the first line of inserted over the selection, as an undo
    // step of its own, as QLineEdit's paste would insert a text of one line.
    void InsertFirstLine(const QString& inserted);
    // Asks for a copy where a drag from elsewhere that the box accepts
    // offers one.
    void OfferCopy(QDropEvent& event) const;
};

// A memo's document layout: Qt's plain-text layout, except that it breaks a
// block into lines itself, choosing for each line between Qt's two ways of
// wrapping. Qt's WrapAtWordBoundaryOrAnywhere measures the whole word at the
// start of a line before it falls back to breaking the word anywhere, so a
// word of n characters costs n for each of its n / (characters per line)
// lines: a minute for a word of a million letters. Where the next chance to
// break lies further on than a line can hold characters, the word cannot fit
// and WrapAnywhere makes the same line at the cost of the line alone; every
// other line is Qt's own. Memos that do not wrap are left to Qt entirely.
class TMemoLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    [[nodiscard]] bool Wraps() const;
    // The width that a line may take, 0 while the view has set none.
    [[nodiscard]] qreal LineWidth() const;
    void LayOut(const QTextBlock& block);

    // Qt's own count of blocks as it last saw them, to tell a change inside
    // one block (which Qt would lay out at once, its own way) from others.
    int blockCount_ = 1;
};

class TMemoWidget : public QPlainTextEdit {
public:
    explicit TMemoWidget(QWidget* parent);
    std::function<void()> onDoubleClick;

    // A plain line break at the caret, unless the memo is read-only. Qt's
    // own Shift+Enter would insert U+2028, which is no line of Lines.
    void InsertLineBreak();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Ends the press that started a drag once the drag is over. Qt's text
    // control starts a drag from a mouse move and waits for the button's
    // release, which the drag itself takes: every later move with the
    // button held (Qt still thinks it is, X11 reports no release) would
    // start another drag, and the window would take no clicks or keys.
    void mouseMoveEvent(QMouseEvent* event) override;
    // The selection as it stands in the memo, line breaks as LF; Qt's plain
    // text of a document fragment turns no-break spaces into spaces.
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;

private:
    // Set while a mouse move is handled, and whether it started a drag.
    bool moving_ = false;
    mutable bool dragged_ = false;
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
    void FocusByKeyboard(bool forward, bool /*selectAll*/) override
    {
        widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
};

} // namespace qt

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
