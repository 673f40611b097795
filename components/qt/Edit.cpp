// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TEdit over Qt: a QLineEdit that keeps to one line (TSingleLineValidator), made
// from the edit box's settings, with its text and its keyboard entry.
#include <algorithm>
#include <limits>
#include <string_view>

#include "components/core/ControlImpl.h"
#include "components/core/SingleLine.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace qt {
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

    void FocusByKeyboard(bool forward, bool selectAll) override
    {
        TWidgetControl::FocusByKeyboard(forward, selectAll);
        // QLineEdit selects all by itself on Tab; the rule may say otherwise.
        if (selectAll) {
            edit_->selectAll();
        } else {
            edit_->deselect();
        }
    }

private:
    TEditWidget* edit_;
};

} // namespace

QValidator::State TSingleLineValidator::validate(QString& input, int& pos) const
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

TEditWidget::TEditWidget(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new TSingleLineValidator(this));
}

} // namespace qt

std::unique_ptr<TEdit::Impl> TEdit::Impl::New(
    TForm::Impl& form, const layout::TControlSettings& settings, const rules::TBounds& bounds)
{
    qt::TQtForm& window = qt::QtForm(form.owner);
    auto* edit = new qt::TEditWidget(window.window.get());
    edit->setText(qt::FromUtf8(settings.text));
    edit->setReadOnly(settings.readOnly);
    // 0 sets no limit of the program's own; QLineEdit's default would cut at
    // 32767 characters.
    edit->setMaxLength(
        settings.maxLength == 0 ? std::numeric_limits<int>::max() : settings.maxLength);
    window.AddControlWidget(edit, settings, bounds);
    if (settings.autoSize) {
        edit->resize(edit->width(), edit->sizeHint().height());
    }
    if (settings.hideSelection) {
        window.selectionHider->Watch(edit);
    }
    return std::make_unique<qt::TQtEdit>(edit);
}

} // namespace kelvora
