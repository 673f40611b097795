// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TButton over Qt: a QPushButton, drawn as the default button where the
// layout says so, whose clicks raise OnClick.
#include <QPushButton>

#include "components/core/ControlImpl.h"
#include "components/qt/QtImpl.h"

namespace kelvora {
namespace qt {
namespace {

class TQtButton final : public TWidgetControl<TButton::Impl> {
public:
    explicit TQtButton(QPushButton* button)
        : TWidgetControl(button)
        , button_(button)
    {
        // Every event is raised through Dispatch, with the handler bound by
        // then.
        QObject::connect(button_, &QPushButton::clicked, button_, [this] { Clicked(); });
    }

    [[nodiscard]] std::string Caption() const override
    {
        return button_->text().toUtf8().toStdString();
    }

private:
    QPushButton* button_;
};

} // namespace
} // namespace qt

std::unique_ptr<TButton::Impl> TButton::Impl::New(
    TForm::Impl& form, const layout::TButtonSettings& settings, const rules::TBounds& bounds)
{
    qt::TQtForm& window = qt::QtForm(form.owner);
    auto* button = new QPushButton(qt::FromUtf8(settings.caption), window.window.get());
    // Drawn as the default button; the form's keyboard rules, not
    // QPushButton, act on Enter.
    button->setAutoDefault(false);
    button->setDefault(settings.defaultButton);
    window.AddControlWidget(button, settings, bounds);
    return std::make_unique<qt::TQtButton>(button);
}

} // namespace kelvora
