// The controls over Qt widgets: TLabel over QLabel, TEdit over QLineEdit,
// TMemo over QPlainTextEdit, TButton over QPushButton.
#include "components/Controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "components/core/Rules.h"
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
