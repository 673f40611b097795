// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TLabel over Qt: a QLabel of plain text that takes no focus.
#include <QLabel>

#include "components/core/ControlImpl.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace qt {

class TLabelWidget : public QLabel {
public:
    using QLabel::QLabel;
};

namespace {

class TQtLabel final : public TWidgetControl<TLabel::Impl> {
public:
    explicit TQtLabel(TLabelWidget* label)
        : TWidgetControl(label)
        , label_(label)
    {
    }

    [[nodiscard]] std::string Caption() const override
    {
        // Unlike the Text of an edit box, the caption is returned without NFC normalisation.
        return label_->text().toUtf8().toStdString();
    }

private:
    // Owned by the form's window as its Qt parent, so it is valid only while that window exists.
    TLabelWidget* label_;
};

} // namespace
} // namespace qt

std::unique_ptr<TLabel::Impl> TLabel::Impl::New(
    TForm::Impl& form, const layout::TLabelSettings& settings, const rules::TBounds& bounds)
{
    qt::TQtForm& window = qt::QtForm(form.owner);
    auto* label = new qt::TLabelWidget(window.window.get());
    // Under QLabel's default, AutoText, a caption that looks like markup would be drawn as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setText(qt::FromUtf8(settings.caption));
    label->setFocusPolicy(Qt::NoFocus);
    window.AddControlWidget(label, settings, bounds);
    // This must follow AddControlWidget, whose setGeometry would put the stored size back; resize
    // keeps the left and top set there.
    if (settings.autoSize) {
        label->resize(label->sizeHint());
    }
    return std::make_unique<qt::TQtLabel>(label);
}

} // namespace kelvora
