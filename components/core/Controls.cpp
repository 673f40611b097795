// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The shared half of every control: TControl's methods, the same on every
// toolkit, over the primitives of TControl::Impl (ControlImpl.h). Each
// class's own are in its file in components/controls/.
#include "components/Controls.h"

#include <utility>

#include "components/core/ControlClasses.h"
#include "components/core/ControlImpl.h"

namespace kelvora {

// Runs after the toolkit's Impl has been made, since NewControl passes the result of Impl::New to
// it. The control keeps a pointer to settings, not a copy, so the form's layout must outlive its
// controls.
TControl::TControl(
    TForm& parent, const layout::TControlSettings& settings, std::unique_ptr<Impl> impl)
    : parent_(&parent)
    , settings_(&settings)
    , impl_(std::move(impl))
{
    // Until this line HasOwner is false, so an event that the native control reports while it is
    // being made raises nothing. The Impl must not be null here.
    impl_->owner_ = this;
}

TControl::~TControl() = default;

const std::string& TControl::Name() const
{
    return settings_->name;
}

int TControl::Left() const
{
    // Left, Top, Width and Height ask the toolkit on each call, so they give pixels after scaling,
    // which may differ from the numbers in the layout.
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

} // namespace kelvora
