// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The shared half of the controls: every public method of Controls.h, the
// same on every toolkit, over the primitives of its class's Impl
// (ControlImpl.h), and the events that a toolkit reports, raised through
// the application.
#include "components/Controls.h"

#include <utility>

#include "components/core/ControlClasses.h"
#include "components/core/ControlImpl.h"
#include "components/core/LineBreaks.h"

namespace kelvora {

TControl::TControl(
    TForm& parent, const layout::TControlSettings& settings, std::unique_ptr<Impl> impl)
    : parent_(&parent)
    , settings_(&settings)
    , impl_(std::move(impl))
{
    impl_->owner_ = this;
}

TControl::~TControl() = default;

const std::string& TControl::Name() const
{
    return settings_->name;
}

int TControl::Left() const
{
    return impl_->Bounds().left;
}
int TControl::Top() const
{
    return impl_->Bounds().top;
}
int TControl::Width() const
{
    return impl_->Bounds().width;
}
int TControl::Height() const
{
    return impl_->Bounds().height;
}
bool TControl::Focused() const
{
    return impl_->Focused();
}
void TControl::SetFocus()
{
    impl_->SetFocus();
}

std::string_view TControl::ClassName() const
{
    return layout::ClassName(settings_->controlClass);
}

std::string TLabel::Caption() const
{
    return GetImpl().Caption();
}

std::string TEdit::Text() const
{
    return GetImpl().Text();
}
void TEdit::SetText(std::string_view text)
{
    GetImpl().SetText(text);
}

TStrings::TStrings(TMemo& memo)
    : memo_(memo)
{
}
int TStrings::Add(std::string_view text)
{
    return memo_.GetImpl().Add(text);
}
void TStrings::Clear()
{
    memo_.GetImpl().Clear();
}
std::string TStrings::Text() const
{
    return memo_.GetImpl().Text();
}
int TStrings::Count() const
{
    return rules::LineCount(Text());
}

std::string TButton::Caption() const
{
    return GetImpl().Caption();
}
bool TButton::Default() const
{
    return Settings().defaultButton;
}

} // namespace kelvora
