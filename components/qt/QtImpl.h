// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The Qt side of the component layer: the form's window, the widget
// classes that give Qt's widgets the platform's ways (an edit box's one
// line, a memo's line breaks, wrapping, copying and double click, a hidden
// selection), and the Impl structures behind the public headers. Only this
// folder includes it.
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

// Keeps an edit box on one line: of text pasted, dropped, set or sent by an
// input method, the box takes only what comes before its first CR or LF
// (rules::SingleLineText), as the Windows single-line edit does with a
// paste. QLineEdit would keep the line break, draw it like a space and hand
// it on in Text. A validator is the one place that every change of a
// QLineEdit's text passes through; it sees the change only as the whole new
// text and the cursor after it, so it finds the inserted part by the text it
// last accepted. Rewriting the text clears the box's undo history.
class KSingleLine : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

private:
    mutable QString accepted_;
};

// An edit box: a QLineEdit that keeps to one line (KSingleLine), whose
// pastes are cut before they are inserted, so that a cut paste is undone as
// any other (KSingleLine's rewrite would clear the undo history), and whose
// AutoSize height follows its font.
class KEdit : public QLineEdit {
public:
    explicit KEdit(QWidget* parent);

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
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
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
class KMemoLayout : public QPlainTextDocumentLayout {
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

class KMemo : public QPlainTextEdit {
public:
    explicit KMemo(QWidget* parent);
    std::function<void()> onDoubleClick;

    // A plain line break at the caret, unless the memo is read-only. Qt's
    // own Shift+Enter would insert U+2028, which is no line of Lines.
    void InsertLineBreak();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The selection as it stands in the memo, line breaks as LF; Qt's plain
    // text of a document fragment turns no-break spaces into spaces.
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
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
