// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What the Qt-only tests (ui/tests/qt) see of the layer on Qt: a form's
// window and a control's widget, which no public header shows and the test
// driver (components/TestDriver.h) does not need to. Defined in this
// folder's TestDriver.cpp; only tests include it.
#pragma once

#include <vector>

#include <QWidget>

#include "components/Forms.h"

namespace kelvora::qt::test {

[[nodiscard]] QWidget* WindowOf(const TForm& form);
[[nodiscard]] QWidget* WidgetOf(const TControl& control);
// The form's controls in the layout's order of creation.
[[nodiscard]] std::vector<const TControl*> ControlsOf(const TForm& form);
// Shows the form's window as the application does, without waiting for it
// to become active.
void Show(TForm& form);

} // namespace kelvora::qt::test
