// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The controls over Qt widgets: TLabel over QLabel, TEdit over QLineEdit,
// TMemo over QPlainTextEdit, TButton over QPushButton.
#include "components/Controls.h"

#include <algorithm>
#include <string_view>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "components/core/Rules.h"
#include "components/core/SingleLine.h"
#include "components/qt/QtImpl.h"
// After the Impl: TControl's constructor and destructor need it whole.
#include "components/core/ControlLifetime.h"

namespace kelvora {
namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8Nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toUtf8().toStdString();
}

// A memo's text as the layer gives it: Qt's paragraph and line separators
// become CR LF.
std::string MemoText(const QPlainTextEdit& memo)
{
    QString text = memo.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return rules::LineBreaksToCrLf(ToUtf8Nfc(text));
}

} // namespace

int TControl::Left() const
{
    return impl_->widget->x();
}
int TControl::Top() const
{
    return impl_->widget->y();
}
int TControl::Width() const
{
    return impl_->widget->width();
}
int TControl::Height() const
{
    return impl_->widget->height();
}
bool TControl::Focused() const
{
    return impl_->widget->hasFocus();
}
void TControl::SetFocus()
{
    impl_->widget->setFocus(Qt::OtherFocusReason);
}

std::string TLabel::Caption() const
{
    return GetImpl().Label()->text().toUtf8().toStdString();
}

std::string TEdit::Text() const
{
    return ToUtf8Nfc(GetImpl().Edit()->text());
}
void TEdit::SetText(std::string_view text)
{
    GetImpl().Edit()->setText(FromUtf8(text));
}

TStrings::TStrings(TControl::Impl& memo)
    : memo_(memo)
{
}

int TStrings::Add(std::string_view text)
{
    QPlainTextEdit& memo = *memo_.Memo();
    QTextDocument& document = *memo.document();
    // Only the last character decides, so that adding to a long memo costs
    // no more than adding to a short one. characterCount() counts the
    // document's closing paragraph separator.
    const int count = document.characterCount();
    const QChar last = count > 1 ? document.characterAt(count - 2) : QChar();
    const char lastChar = count <= 1                                          ? '\0'
        : (last == QChar::ParagraphSeparator || last == QChar::LineSeparator) ? '\n'
                                                                              : 'x';
    const int blocksBefore = document.blockCount();
    const std::string appended = rules::LineToAppendAfter(lastChar, text);

    // The platform's append cannot be undone, and it leaves nothing to undo
    // before it either; keeping every appended line on Qt's undo stack would
    // also make each append costlier as the memo grows.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(FromUtf8(rules::LineBreaksToLf(appended)));
    document.setUndoRedoEnabled(true);
    memo.setTextCursor(cursor);
    return lastChar == 'x' ? blocksBefore : blocksBefore - 1;
}

void TStrings::Clear()
{
    memo_.Memo()->clear();
}
std::string TStrings::Text() const
{
    return MemoText(*memo_.Memo());
}
int TStrings::Count() const
{
    return rules::LineCount(Text());
}

std::string TButton::Caption() const
{
    return GetImpl().Button()->text().toUtf8().toStdString();
}

namespace qt {

QValidator::State KSingleLine::validate(QString& input, int& pos) const
{
    if (!input.contains(u'\r') && !input.contains(u'\n')) {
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
    const QStringView inserted = QStringView(input).mid(start, end - start);
    const std::u16string_view kept = rules::SingleLineText(
        std::u16string_view(inserted.utf16(), static_cast<std::size_t>(inserted.size())));
    QString text = input.left(start);
    text.append(QStringView(kept.data(), static_cast<qsizetype>(kept.size())));
    const auto cursor = static_cast<int>(text.size());
    text.append(QStringView(input).right(tail));
    // Should the text it last accepted be stale, the tail might still hold
    // a line break: then the whole text is cut, so that no break survives.
    const std::u16string_view whole = rules::SingleLineText(
        std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
    text.truncate(static_cast<qsizetype>(whole.size()));
    input = text;
    pos = std::min(cursor, static_cast<int>(input.size()));
    accepted_ = input;
    return Acceptable;
}

KEdit::KEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new KSingleLine(this));
}

int KEdit::AutoSizeHeight() const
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

bool KEdit::event(QEvent* event)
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

bool KEdit::PasteFirstLine(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const std::u16string_view kept = rules::SingleLineText(
        std::u16string_view(QStringView(pasted).utf16(), static_cast<std::size_t>(pasted.size())));
    if (isReadOnly() || kept.size() == static_cast<std::size_t>(pasted.size())) {
        return false;
    }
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
        insert(QStringView(kept.data(), static_cast<qsizetype>(kept.size())).toString());
        separate();
    }
    return true;
}

void KEdit::keyPressEvent(QKeyEvent* event)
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

void KEdit::mouseReleaseEvent(QMouseEvent* event)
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

void KEdit::contextMenuEvent(QContextMenuEvent* event)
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

QRectF KMemoLayout::blockBoundingRect(const QTextBlock& block) const
{
    // Every view asks for a block's rectangle before it uses the block's
    // lines, and Qt would lay out a block without lines here by its own rule.
    if (block.isValid() && block.layout()->lineCount() == 0 && Wraps()) {
        const_cast<KMemoLayout*>(this)->LayOut(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void KMemoLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument& text = *document();
    const QTextBlock first = text.findBlock(from);
    const QTextBlock last = text.findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    // A change inside one block is the one that Qt lays out at once; any
    // other change only drops the layouts of the blocks it touched, and
    // blockBoundingRect lays them out again. The updates are Qt's.
    if (first == last && first.isValid() && text.blockCount() == blockCount_ && Wraps()) {
        const qreal before = blockBoundingRect(first).height();
        LayOut(first);
        if (blockBoundingRect(first).height() == before) {
            emit updateBlock(first);
        } else {
            emit update(QRectF(0., -text.documentMargin(), 1e9, 1e9));
        }
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blockCount_ = text.blockCount();
}

bool KMemoLayout::Wraps() const
{
    const QTextOption option = document()->defaultTextOption();
    return LineWidth() > 0 && option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere
        && (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) == 0;
}

qreal KMemoLayout::LineWidth() const
{
    // The frame is as wide as the text width that the view set, or as the
    // widest line where one is wider still, which a wrapped line is not.
    // Qt keeps the text width itself to itself.
    const qreal frame = frameBoundingRect(nullptr).width();
    return frame > 0 ? frame - 2 * document()->documentMargin() : 0;
}

void KMemoLayout::LayOut(const QTextBlock& block)
{
    QTextDocument& text = *document();
    QTextLayout& layout = *block.layout();
    const QTextOption option = text.defaultTextOption();
    const qreal margin = text.documentMargin();
    const qreal width = LineWidth();
    // No character is narrower than a pixel but those of no width at all,
    // which would let a longer word fit on a line.
    const qsizetype mostPerLine = std::max<qsizetype>(64, qCeil(width));
    const QString blockText = block.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, blockText);
    qsizetype nextBreak = 0;

    QTextOption lineOption = option;
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const qsizetype start = line.textStart();
        // The next chance to break moves on only when a line starts past it,
        // so a block costs one pass over its text however long its words.
        if (nextBreak <= start) {
            breaks.setPosition(start);
            nextBreak = breaks.toNextBoundary();
            if (nextBreak < 0) {
                nextBreak = blockText.size();
            }
        }
        lineOption.setWrapMode(
            nextBreak - start > mostPerLine ? QTextOption::WrapAnywhere : option.wrapMode());
        layout.setTextOption(lineOption);
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0) {
            height += qCeil(line.leading());
        }
    }
    layout.endLayout();
    layout.setTextOption(option);

    const int linesBefore = text.lineCount();
    const_cast<QTextBlock&>(block).setLineCount(block.isVisible() ? layout.lineCount() : 0);
    if (text.lineCount() != linesBefore) {
        emit documentSizeChanged(documentSize());
    }
}

KMemo::KMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // A document of its own, for the layout; it starts as the one that
    // QPlainTextEdit made, whose font is the widget's.
    auto* text = new QTextDocument(this);
    text->setDefaultFont(document()->defaultFont());
    text->setDocumentMargin(document()->documentMargin());
    text->setDocumentLayout(new KMemoLayout(text));
    setDocument(text);
}

QMimeData* KMemo::createMimeDataFromSelection() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    auto* copied = new QMimeData;
    copied->setText(text);
    return copied;
}

void KMemo::InsertLineBreak()
{
    if (!isReadOnly()) {
        textCursor().insertText(QStringLiteral("\n"));
        ensureCursorVisible();
    }
}

void KMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event); // selects the word first
    if (event->button() == Qt::LeftButton && onDoubleClick) {
        onDoubleClick();
    }
}

void KSelectionHider::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
    Apply(widget);
}

bool KSelectionHider::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        if (!applying_) {
            Apply(static_cast<QWidget*>(watched));
        }
        break;
    default:
        break;
    }
    return false;
}

void KSelectionHider::Apply(QWidget* widget)
{
    applying_ = true;
    if (widget->hasFocus()) {
        widget->setPalette(QPalette());
    } else {
        QPalette palette = QApplication::palette(widget);
        for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            palette.setBrush(group, QPalette::Highlight, palette.brush(group, QPalette::Base));
            palette.setBrush(
                group, QPalette::HighlightedText, palette.brush(group, QPalette::Text));
        }
        widget->setPalette(palette);
    }
    applying_ = false;
}

} // namespace qt
} // namespace kelvora
