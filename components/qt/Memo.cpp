// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TMemo over Qt: a QPlainTextEdit with the platform's line breaks, wrapping
// (TMemoLayout), copying and double click, made from the memo's settings,
// with its lines.
#include <algorithm>
#include <string_view>

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "components/core/ControlImpl.h"
#include "components/core/LineBreaks.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace qt {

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

namespace {

// Qt's paragraph and line separators, which a document's raw text and its
// selection hold for line breaks, as LF.
QString SeparatorsToLf(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// A memo's text as the layer gives it: its line breaks become CR LF.
std::string MemoText(const QPlainTextEdit& memo)
{
    return rules::LineBreaksToCrLf(ToUtf8Nfc(SeparatorsToLf(memo.document()->toRawText())));
}

class TQtMemo final : public TWidgetControl<TMemo::Impl> {
public:
    explicit TQtMemo(TMemoWidget* memo)
        : TWidgetControl(memo)
        , memo_(memo)
    {
        memo_->onDoubleClick = [this] { DoubleClicked(); };
    }

    [[nodiscard]] std::string Text() const override { return MemoText(*memo_); }
    int Add(std::string_view text) override;
    void Clear() override { memo_->clear(); }
    void InsertLineBreak() override { memo_->InsertLineBreak(); }

private:
    TMemoWidget* memo_;
};

int TQtMemo::Add(std::string_view text)
{
    QPlainTextEdit& memo = *memo_;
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

} // namespace

QRectF TMemoLayout::blockBoundingRect(const QTextBlock& block) const
{
    // Every view asks for a block's rectangle before it uses the block's
    // lines, and Qt would lay out a block without lines here by its own rule.
    if (block.isValid() && block.layout()->lineCount() == 0 && Wraps()) {
        const_cast<TMemoLayout*>(this)->LayOut(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void TMemoLayout::documentChanged(int from, int charsRemoved, int charsAdded)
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

bool TMemoLayout::Wraps() const
{
    const QTextOption option = document()->defaultTextOption();
    return LineWidth() > 0 && option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere
        && (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) == 0;
}

qreal TMemoLayout::LineWidth() const
{
    // The frame is as wide as the text width that the view set, or as the
    // widest line where one is wider still, which a wrapped line is not.
    // Qt keeps the text width itself to itself.
    const qreal frame = frameBoundingRect(nullptr).width();
    return frame > 0 ? frame - 2 * document()->documentMargin() : 0;
}

void TMemoLayout::LayOut(const QTextBlock& block)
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

TMemoWidget::TMemoWidget(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // A document of its own, for the layout; it starts as the one that
    // QPlainTextEdit made, whose font is the widget's.
    auto* text = new QTextDocument(this);
    text->setDefaultFont(document()->defaultFont());
    text->setDocumentMargin(document()->documentMargin());
    text->setDocumentLayout(new TMemoLayout(text));
    setDocument(text);
}

QMimeData* TMemoWidget::createMimeDataFromSelection() const
{
    // Only a drag asks for the selection during a mouse move.
    dragged_ = dragged_ || moving_;
    auto* copied = new QMimeData;
    copied->setText(SeparatorsToLf(textCursor().selectedText()));
    return copied;
}

void TMemoWidget::InsertLineBreak()
{
    if (!isReadOnly()) {
        textCursor().insertText(QStringLiteral("\n"));
        ensureCursorVisible();
    }
}

void TMemoWidget::mouseMoveEvent(QMouseEvent* event)
{
    moving_ = true;
    dragged_ = false;
    QPlainTextEdit::mouseMoveEvent(event); // a drag runs to its end in here
    moving_ = false;
    if (dragged_) {
        dragged_ = false;
        // The release that the control waits for; it would also place the
        // caret where the button went up, so the caret and the selection
        // are kept as the drag left them.
        const QTextCursor kept = textCursor();
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(),
            Qt::LeftButton, Qt::NoButton, event->modifiers());
        QPlainTextEdit::mouseReleaseEvent(&release);
        setTextCursor(kept);
    }
}

void TMemoWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event); // selects the word first
    if (event->button() == Qt::LeftButton && onDoubleClick) {
        onDoubleClick();
    }
}

} // namespace qt

std::unique_ptr<TMemo::Impl> TMemo::Impl::New(
    TForm::Impl& form, const layout::TMemoSettings& settings, const rules::TBounds& bounds)
{
    qt::TQtForm& window = qt::QtForm(form.owner);
    auto* memo = new qt::TMemoWidget(window.window.get());
    memo->setReadOnly(settings.readOnly);
    // Tab reaches a memo only when it wants tabs (the form's rules take it
    // otherwise); then it is a tab character.
    memo->setTabChangesFocus(!settings.wantTabs);
    memo->setLineWrapMode(settings.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const bool vertical = settings.scrollBars == layout::TScrollStyle::Vertical
        || settings.scrollBars == layout::TScrollStyle::Both;
    const bool horizontal = settings.scrollBars == layout::TScrollStyle::Horizontal
        || settings.scrollBars == layout::TScrollStyle::Both;
    memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    window.AddControlWidget(memo, settings, bounds);
    if (settings.hideSelection) {
        window.selectionHider->Watch(memo);
    }
    return std::make_unique<qt::TQtMemo>(memo);
}

} // namespace kelvora
