// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TEdit over Qt: a QLineEdit that keeps to one line (TSingleLineValidator), made
// from the edit box's settings, with its text, its keyboard entry, its pastes
// and drops (cut to one line before they are inserted, so that undo works)
// and its AutoSize height from the font.
#include <algorithm>
#include <string_view>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "components/core/ControlImpl.h"
#include "components/core/SingleLine.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace qt {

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

namespace {

class TQtEdit final : public TWidgetControl<TEdit::Impl> {
public:
    explicit TQtEdit(TEditWidget* edit)
        : TWidgetControl(edit)
        , edit_(edit)
    {
    }

    [[nodiscard]] std::string Text() const override { return ToUtf8Nfc(edit_->text()); }
    void SetText(std::string_view text) override { edit_->setText(FromUtf8(text)); }

    void FocusByKeyboard(bool forward, keys::TEntrySelection selection) override
    {
        TWidgetControl::FocusByKeyboard(forward, selection);
        // QLineEdit selects all by itself on Tab; the rule may say otherwise.
        if (selection == keys::TEntrySelection::SelectAll) {
            edit_->selectAll();
        } else if (selection == keys::TEntrySelection::CaretAtEnd) {
            edit_->deselect();
            edit_->end(false);
        }
    }

private:
    TEditWidget* edit_;
};

// The part of a text that an edit box keeps (rules::SingleLineText), over
// Qt's strings.
QStringView SingleLine(QStringView text)
{
    const std::u16string_view kept = rules::SingleLineText(
        std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
    return { kept.data(), static_cast<qsizetype>(kept.size()) };
}

} // namespace

QValidator::State TSingleLineValidator::validate(QString& input, int& pos) const
{
    if (SingleLine(input).size() == input.size()) {
        accepted_ = input;
        return Acceptable;
    }
    // The inserted part ends at the cursor and what follows it is the end of
    // the text as it was; the part before it is what the two texts share.
    const qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
    const qsizetype tail = input.size() - end;
    const qsizetype shared = std::min(end, std::max<qsizetype>(0, accepted_.size() - tail));
    qsizetype start = 0;
    while (start < shared && input.at(start) == accepted_.at(start)) {
        ++start;
    }
    QString text = input.left(start);
    text.append(SingleLine(QStringView(input).mid(start, end - start)));
    const auto cursor = static_cast<int>(text.size());
    text.append(QStringView(input).right(tail));
    // Should the text it last accepted be stale, the tail might still hold
    // a line break: then the whole text is cut, so that no break survives.
    text.truncate(SingleLine(text).size());
    input = text;
    pos = std::min(cursor, static_cast<int>(input.size()));
    accepted_ = input;
    return Acceptable;
}

TEditWidget::TEditWidget(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new TSingleLineValidator(this));
}

int TEditWidget::AutoSizeHeight() const
{
    // The style's frame is what it takes off a rectangle for the text; any
    // rectangle taller than the frame shows it.
    constexpr int probe = 1000;
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, std::max(width(), probe), probe);
    const QRect text = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    // QLineEdit keeps a pixel above and below the text (its sizeHint adds
    // them too), and its text margins come off the style's rectangle.
    constexpr int lineEditMargins = 2;
    return fontMetrics().height() + lineEditMargins + margins.top() + margins.bottom() + probe
        - text.height();
}

bool TEditWidget::event(QEvent* event)
{
    const bool handled = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::FontChange: {
        // Some styles pad the text above and below with text margins of
        // their own (Adwaita: 2 pixels), which the height that follows the
        // font has no room for; their frame stays, and so do the margins
        // beside the text.
        const QMargins margins = textMargins();
        if (margins.top() != 0 || margins.bottom() != 0) {
            setTextMargins(margins.left(), 0, margins.right(), 0);
        }
        if (autoSize) {
            resize(width(), AutoSizeHeight());
        }
        break;
    }
    default:
        break;
    }
    return handled;
}

bool TEditWidget::PasteFirstLine(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (isReadOnly() || SingleLine(pasted).size() == pasted.size()) {
        return false;
    }
    InsertFirstLine(pasted);
    return true;
}

void TEditWidget::InsertFirstLine(const QString& inserted)
{
    const QStringView kept = SingleLine(inserted);
    // Qt's paste makes the paste an undo step of its own, apart from typing
    // just before and after it. QLineEdit::insert does not, but moving the
    // caret does, and moving it away and back changes nothing else; with a
    // selection, removing it starts the step.
    const auto separate = [this] {
        if (!hasSelectedText() && !text().isEmpty()) {
            const int caret = cursorPosition();
            setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
            setCursorPosition(caret);
        }
    };
    if (!kept.empty() || hasSelectedText()) {
        separate();
        insert(kept.toString());
        separate();
    }
}

void TEditWidget::dragEnterEvent(QDragEnterEvent* event)
{
    QLineEdit::dragEnterEvent(event);
    OfferCopy(*event);
}

void TEditWidget::dragMoveEvent(QDragMoveEvent* event)
{
    QLineEdit::dragMoveEvent(event);
    OfferCopy(*event);
}

void TEditWidget::OfferCopy(QDropEvent& event) const
{
    if (event.isAccepted() && event.source() != this
        && (event.possibleActions() & Qt::CopyAction) != 0) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    }
}

void TEditWidget::dropEvent(QDropEvent* event)
{
    // A drag inside the box moves its text, as Qt does; what comes from
    // elsewhere is copied, so that its source keeps it, and is cut to its
    // first line before it goes in, as a paste is. QLineEdit would insert it
    // whole for the validator to cut, which clears the undo history.
    const QMimeData* dropped = event->mimeData();
    if (isReadOnly() || event->source() == this || dropped == nullptr || !dropped->hasText()
        || (event->possibleActions() & Qt::CopyAction) == 0) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertFirstLine(dropped->text());
}

void TEditWidget::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Shift+Insert pastes the X11 selection where the desktop's keys
    // are KDE's, which only Qt knows; that paste is left to Qt.
    const bool maybeSelection = event->key() == Qt::Key_Insert
        && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    if (event->matches(QKeySequence::Paste) && !maybeSelection
        && PasteFirstLine(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A middle click pastes the X11 selection where the system has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        deselect();
        if (PasteFirstLine(QClipboard::Selection)) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEditWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) {
        return;
    }
    // The menu's paste calls QLineEdit::paste(). Qt 6.4 names none of the
    // menu's actions; the paste is the one with QLineEdit's own caption,
    // translated as the menu translates it, before the shortcut.
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == caption) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, this, [this] {
                if (!PasteFirstLine(QClipboard::Clipboard)) {
                    paste();
                }
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace qt

std::unique_ptr<TEdit::Impl> TEdit::Impl::New(
    TForm::Impl& form, const layout::TEditSettings& settings, const rules::TBounds& bounds)
{
    qt::TQtForm& window = qt::QtForm(form.owner);
    auto* edit = new qt::TEditWidget(window.window.get());
    edit->setText(qt::FromUtf8(settings.text));
    edit->setReadOnly(settings.readOnly);
    // QLineEdit cuts every insertion and set text at its limit, after the
    // one-line cut or before it: either way the box keeps a prefix of both.
    edit->setMaxLength(rules::EditLengthLimit(settings.maxLength));
    window.AddControlWidget(edit, settings, bounds);
    if (settings.autoSize) {
        edit->autoSize = true;
        edit->resize(edit->width(), edit->AutoSizeHeight());
    }
    if (settings.hideSelection) {
        window.selectionHider->Watch(edit);
    }
    return std::make_unique<qt::TQtEdit>(edit);
}

} // namespace kelvora
