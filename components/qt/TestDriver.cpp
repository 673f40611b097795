// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The test driver over Qt Test's input simulation: real key and mouse events
// sent to the real widgets.
#include "components/TestDriver.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "components/qt/QtImpl.h"
#include "components/qt/TestAccess.h"

namespace kelvora::drive {
namespace {

// The control reaches its widget through its Impl's TNativeControl. The pointer is borrowed: the
// form's window owns the widget, so it must not be kept past the form.
QWidget* Widget(const TControl& control)
{
    return control.GetImpl().Native().widget;
}

// Mouse events of a memo go to its viewport, as a user's do.
QWidget* MouseTarget(const TControl& control)
{
    if (auto* memo = dynamic_cast<QPlainTextEdit*>(Widget(control)); memo != nullptr) {
        return memo->viewport();
    }
    return Widget(control);
}

// On a memo with text, its third character; else the control's centre.
QPoint MousePoint(const TControl& control)
{
    if (auto* memo = dynamic_cast<QPlainTextEdit*>(Widget(control)); memo != nullptr) {
        if (!memo->document()->isEmpty()) {
            QTextCursor cursor(memo->document());
            // characterCount also counts the final paragraph separator, so count minus 1 is the
            // last valid position. "first" has count 6 and gives position 3, just after the third
            // character; "ab" has count 3 and gives 2.
            cursor.setPosition(std::min(3, memo->document()->characterCount() - 1));
            // cursorRect is in viewport coordinates, so the point only fits the widget that
            // MouseTarget returns.
            return memo->cursorRect(cursor).center();
        }
        return memo->viewport()->rect().center();
    }
    return Widget(control)->rect().center();
}

Qt::KeyboardModifiers Modifiers(unsigned shift)
{
    Qt::KeyboardModifiers modifiers;
    if ((shift & ssShift) != 0) {
        modifiers |= Qt::ShiftModifier;
    }
    if ((shift & ssCtrl) != 0) {
        modifiers |= Qt::ControlModifier;
    }
    if ((shift & ssAlt) != 0) {
        modifiers |= Qt::AltModifier;
    }
    return modifiers;
}

std::string WithoutAccelerator(QString caption)
{
    caption.remove(u'&');
    return caption.toStdString();
}

} // namespace

void InitTestApplication()
{
    // Run directly rather than by ctest, a test still gets the offscreen
    // platform and a private runtime directory.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Qt reads this variable when the application object is constructed, so it has to be set
        // before Initialize. A value that is already set is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const auto runtime = std::filesystem::temp_directory_path()
            / ("kelvora-tests-" + std::to_string(getuid()));
        std::error_code error;
        std::filesystem::create_directory(runtime, error);
        // Replaces the mode that the umask left with owner-only access, also on a directory kept
        // from an earlier run.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, error);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    }
    Application->Initialize();
}

// Returns false if either wait times out. An active window may not have a focus widget yet, so the
// second wait holds until the focus is inside this window; a form where nothing takes the focus
// fails there.
bool ShowAndWaitActive(TForm& form)
{
    qt::QtForm(form).Show();
    QWidget* window = qt::QtForm(form).window.get();
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    return QTest::qWaitFor([window] {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus->window() == window;
    });
}

void ProcessEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The key goes straight to the control's widget, focused or not, and passes the event filter set
// by TFormWindow::WatchKeys first, so the form's keyboard rules apply as they do for a user's key.
void PressKey(TControl& control, TKey key, unsigned shift)
{
    Qt::KeyboardModifiers modifiers = Modifiers(shift);
    Qt::Key qtKey = qt::QtKeyOf(key);
    if (key == TKey::Other) {
        throw std::invalid_argument("PressKey: Other names no key to press");
    }
    // Qt marks keys of the numeric keypad with this modifier, in addition to the key code.
    if (key == TKey::KeypadEnter) {
        modifiers |= Qt::KeypadModifier;
    }
    if (key == TKey::Tab && (shift & ssShift) != 0) {
        // A keyboard sends Backtab for Shift+Tab.
        qtKey = Qt::Key_Backtab;
    }
    QTest::keyClick(Widget(control), qtKey, modifiers);
    ProcessEvents();
}

void TypeText(TControl& control, std::string_view text)
{
    const QString characters = qt::FromUtf8(text);
    // Going by code point keeps a surrogate pair in one event: U+1F600 is two QChars but is sent
    // once.
    for (const char32_t codePoint : characters.toUcs4()) {
        // Space to tilde are pressed as keys. A line feed (0x0A) falls outside the range and
        // arrives as text, not as a press of Enter.
        if (codePoint >= 0x20 && codePoint < 0x7F) {
            QTest::keyClick(Widget(control), static_cast<char>(codePoint));
        } else {
            // A character that no key of a US keyboard makes, as an input
            // method delivers it: a key event that carries only its text
            // (QString::fromUcs4 would drop a U+FEFF as a byte order mark).
            QTest::sendKeyEvent(QTest::Click, Widget(control), Qt::Key_unknown,
                QStringView(QChar::fromUcs4(codePoint)).toString(), Qt::NoModifier);
        }
    }
    ProcessEvents();
}

// Replaces the clipboard's content and leaves the new text there, then pastes through the
// control's own Ctrl+V handling.
void Paste(TControl& control, std::string_view text)
{
    QGuiApplication::clipboard()->setText(qt::FromUtf8(text));
    QTest::keyClick(Widget(control), Qt::Key_V, Qt::ControlModifier);
    ProcessEvents();
}

void PaintNow(TForm& form)
{
    // sendEvent returns only after the window has handled the request, so pending repaints are
    // done without waiting for the event loop.
    QEvent paint(QEvent::UpdateRequest);
    QApplication::sendEvent(qt::QtForm(form).window.get(), &paint);
}

void Click(TControl& control)
{
    QTest::mouseClick(MouseTarget(control), Qt::LeftButton, {}, MousePoint(control));
    ProcessEvents();
}

void DoubleClick(TControl& control)
{
    // Target and point are taken once, so both clicks land on the same spot even if the first one
    // scrolls a memo.
    QWidget* target = MouseTarget(control);
    const QPoint point = MousePoint(control);
    // A user's double click is a click and a second press that the system
    // reports as a double click.
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    QTest::mouseDClick(target, Qt::LeftButton, {}, point);
    ProcessEvents();
}

// Reads the selection itself, not its colours, so text whose selection TSelectionHider hides is
// still returned. A control that is neither an edit nor a memo gives an empty string.
std::string SelectedText(const TControl& control)
{
    if (auto* edit = dynamic_cast<QLineEdit*>(Widget(control)); edit != nullptr) {
        return edit->selectedText().toStdString();
    }
    if (auto* memo = dynamic_cast<QPlainTextEdit*>(Widget(control)); memo != nullptr) {
        QString text = memo->textCursor().selectedText();
        // QTextCursor separates paragraphs with U+2029, so a selection over lines "a" and "b"
        // comes back as "a\r\nb".
        text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        return text.toStdString();
    }
    return {};
}

TControl* FocusedControl(const TForm& form)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != qt::QtForm(form).window.get()) {
        return nullptr;
    }
    return qt::QtForm(form).ControlOf(focus);
}

// A modal box blocks action in a nested event loop, where the timer still fires and closes the box
// so that action can return. The timer must therefore start before action runs. Without a box the
// result is empty.
std::optional<TMessageBoxInfo> CloseMessageBoxOpenedBy(const std::function<void()>& action)
{
    std::optional<TMessageBoxInfo> info;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&info] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Once info is set, later ticks do nothing, so only the first box is recorded and closed;
        // action must not open a second one.
        if (box == nullptr || !box->isVisible() || info) {
            return;
        }
        TMessageBoxInfo seen;
        seen.caption = box->windowTitle().toStdString();
        seen.text = box->text().toStdString();
        seen.errorIcon = box->icon() == QMessageBox::Critical;
        QAbstractButton* ok = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.push_back(WithoutAccelerator(button->text()));
            if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                ok = button;
            }
        }
        info = seen;
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            // A box without an accept button, such as one with only Yes and No, is ended with
            // result 0.
            box->done(0);
        }
    });
    poll.start();
    action();
    poll.stop();
    ProcessEvents();
    return info;
}

} // namespace kelvora::drive

namespace kelvora::qt::test {

QWidget* WindowOf(const TForm& form)
{
    return QtForm(form).window.get();
}

QWidget* WidgetOf(const TControl& control)
{
    return control.GetImpl().Native().widget;
}

// Keeps the order of Controls(); the pointers are borrowed and end with the form.
std::vector<const TControl*> ControlsOf(const TForm& form)
{
    std::vector<const TControl*> controls;
    for (const auto& control : QtForm(form).Controls()) {
        controls.push_back(control.get());
    }
    return controls;
}

void Show(TForm& form)
{
    QtForm(form).Show();
}

} // namespace kelvora::qt::test
