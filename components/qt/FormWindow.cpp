// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TFormWindow, the form's window: its place and outer size at the first showing,
// its close, and the translation of Qt's key events into the form's
// keyboard rules; and TSelectionHider, which the window lends its boxes.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "components/core/Centring.h"
#include "components/core/FormImpl.h"
#include "components/core/KeyRules.h"
#include "components/qt/QtImpl.h"

namespace kelvora::qt {
namespace {

unsigned ModifiersOf(const QKeyEvent& event)
{
    unsigned modifiers = ssNone;
    if ((event.modifiers() & Qt::ShiftModifier) != 0) {
        modifiers |= ssShift;
    }
    if ((event.modifiers() & Qt::ControlModifier) != 0) {
        modifiers |= ssCtrl;
    }
    if ((event.modifiers() & Qt::AltModifier) != 0) {
        modifiers |= ssAlt;
    }
    return modifiers;
}

} // namespace

TFormWindow::TFormWindow(TForm& owner)
    : owner_(&owner)
{
}

bool TFormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || owner_ == nullptr) {
        return false;
    }
    TQtForm& form = QtForm(*owner_);
    TControl* control = form.ControlOf(watched);
    if (control == nullptr) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    switch (form.ApplyKey(*control, KeyOf(key.key()), ModifiersOf(key))) {
    case keys::TKeyAction::Pass:
        return false;
    case keys::TKeyAction::LineBreak:
        control->GetImpl().Native().InsertLineBreak();
        return true;
    default:
        return true; // done by the rules, or nothing to do
    }
}

void TFormWindow::PlaceAtFirstShow(QSize outerSize, bool centre)
{
    outerSize_ = outerSize;
    centre_ = centre;
    fitting_ = true;
    // The frame is not known before the window is shown: start with the
    // outer size as the client size and correct it once the frame is known.
    Place(QMargins());
}

void TFormWindow::Place(QMargins frame)
{
    resize(outerSize_.width() - frame.left() - frame.right(),
        outerSize_.height() - frame.top() - frame.bottom());
    if (centre_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
            const QRect area = screen->geometry();
            const QRect work = screen->availableGeometry();
            const rules::TOrigin origin
                = rules::CentredPlace({ area.x(), area.y(), area.width(), area.height() },
                    { work.x(), work.y(), work.width(), work.height() }, outerSize_.width(),
                    outerSize_.height());
            // move() places the frame's top-left corner.
            move(origin.left, origin.top);
        }
    }
}

void TFormWindow::FitFrame()
{
    const QWindow* handle = windowHandle();
    if (!fitting_ || !isVisible() || handle == nullptr) {
        return;
    }
    const QMargins frame = handle->frameMargins();
    if (!frame.isNull()) {
        fitting_ = false;
        Place(frame);
    }
}

void TFormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!activatedOnShow_ && !isMinimized()) {
        // The form activates when its window first gets the focus; a
        // Wayland compositor may never give it (GNOME's focus-stealing
        // prevention, weston headless), and an application there cannot
        // take it. Being shown counts as that first activation, once the
        // show is done; the focus, should it come, raises nothing more.
        activatedOnShow_ = true;
        QTimer::singleShot(0, this, [this] {
            if (owner_ != nullptr && isVisible()) {
                owner_->GetImpl().FocusEntered();
            }
        });
    }
    if (fitting_) {
        FitFrame();
        // A window manager reports the frame soon after the window is mapped,
        // or never when there is none; after that, moves and resizes are the
        // user's.
        QTimer::singleShot(2000, this, [this] { fitting_ = false; });
    }
}

void TFormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitFrame();
}

void TFormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitFrame();
}

void TFormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (owner_ != nullptr) {
        owner_->GetImpl().Closing();
    }
}

void TSelectionHider::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
    Apply(widget);
}

bool TSelectionHider::eventFilter(QObject* watched, QEvent* event)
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

void TSelectionHider::Apply(QWidget* widget)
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

} // namespace kelvora::qt
