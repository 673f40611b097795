// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The form and the application object.
//
// A form is made from its stored layout: a text that lists the form's
// settings and its controls with theirs, and names the handlers of their
// events. The form creates the controls, binds each one to the field of the
// same name and each event to the handler of that name; an unknown control
// class, setting, field or handler name is an ELayoutError. The application
// object owns the forms, runs the message loop and reports exceptions that
// escape an event handler.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "components/Controls.h"

namespace kelvora {

namespace layout {
struct TFormLayout;
} // namespace layout

// A fault in a stored layout, found while the form is being created.
class ELayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The silent exception: raised to end an event handler without a report, it
// is dropped by the application's default handling.
class EAbort : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "Operation aborted"; }
};

// What the layout's names refer to in a form class: its control fields and
// its event handlers.
class TFormBindings {
public:
    // Binds the control of that name to field, when its class is TClass
    // (or TClass is TControl).
    template <class TClass> TFormBindings& Field(std::string_view name, TClass*& field)
    {
        fields_.push_back({ std::string(name), [&field](TControl* control) {
                               if constexpr (!std::is_same_v<TClass, TControl>) {
                                   if (control->ClassName() != TClass::ClassName()) {
                                       return false;
                                   }
                               }
                               field = static_cast<TClass*>(control);
                               return true;
                           } });
        return *this;
    }

    TFormBindings& Handler(std::string_view name, TNotifyEvent handler)
    {
        handlers_.emplace_back(std::string(name), std::move(handler));
        return *this;
    }

    struct FieldBinding {
        std::string name;
        // Stores the control in the field; false when its class does not fit.
        std::function<bool(TControl*)> bind;
    };

    [[nodiscard]] const std::vector<FieldBinding>& Fields() const { return fields_; }
    [[nodiscard]] const std::vector<std::pair<std::string, TNotifyEvent>>& Handlers() const
    {
        return handlers_;
    }

private:
    std::vector<FieldBinding> fields_;
    std::vector<std::pair<std::string, TNotifyEvent>> handlers_;
};

class TForm : public TObject {
public:
    // The toolkit's side of a form: a base in components/core/FormImpl.h from
    // which each implementation derives its own.
    struct Impl;

    ~TForm() override;

    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] std::string Caption() const;
    [[nodiscard]] TControl* FindControl(std::string_view name) const;
    // The control that has the focus within the form, or nullptr.
    [[nodiscard]] TControl* ActiveControl() const;
    // Asks the form to close; closing the main form ends the application.
    void Close();

    [[nodiscard]] Impl& GetImpl() const { return *impl_; }

    // Raised when the keyboard focus first enters this form while another
    // form of the application, or none, had it.
    TNotifyEvent OnActivate;

protected:
    TForm();
    // Creates the window, hidden, and its controls from a stored layout.
    void LoadLayout(std::string_view layout, const TFormBindings& bindings);

private:
    // Declared in this order so that the window, which refers to the
    // controls, goes first and the layout, which the controls refer to, last.
    std::unique_ptr<const layout::TFormLayout> layout_;
    std::vector<std::unique_ptr<TControl>> controls_;
    // The handlers of the layout's shortcuts, in their order.
    std::vector<TNotifyEvent> shortCutHandlers_;
    std::unique_ptr<Impl> impl_;
};

class TApplication : public TObject {
public:
    // The toolkit's side: a base in components/core/ApplicationImpl.h from
    // which each implementation derives its own.
    struct Impl;

    TApplication();
    ~TApplication() override;

    // Runs the initialisation hook, of which the program installs none.
    void Initialize();

    // Creates a form of class F from its stored layout, stores it in
    // reference, and makes the first form so created the main form. An error
    // here ends the process: "Application Error" and exit code 1.
    template <class F> void CreateForm(F*& reference)
    {
        try {
            auto form = std::make_unique<F>();
            reference = form.get();
            AddForm(std::move(form));
        } catch (const std::exception& error) {
            reference = nullptr;
            FailStartup(error.what());
        }
    }

    // Shows the main form and dispatches messages until the application
    // terminates.
    void Run();
    // Ends the message loop once it next looks for a message.
    void Terminate();

    // The executable's file name without its directory, cut at its first full
    // stop, every character after the first in lower case.
    [[nodiscard]] std::string Title() const;

    // The default error report: a message box with the title as caption, the
    // message (with a full stop appended when its last character sorts after
    // one), an error icon and an OK button. The loop goes on afterwards.
    void ShowException(const std::exception& error);

    // Runs an event handler; an exception that escapes it goes to
    // HandleException. Every event of the layer is raised through here.
    void Dispatch(const TNotifyEvent& handler, TObject* sender);
    // The default handling of an exception that escaped an event or the
    // layer's own code: EAbort is dropped without a word, any other is
    // reported with ShowException.
    void HandleException(const std::exception_ptr& error);

    [[nodiscard]] TForm* MainForm() const;
    [[nodiscard]] Impl& GetImpl() const { return *impl_; }

private:
    void AddForm(std::unique_ptr<TForm> form);
    [[noreturn]] void FailStartup(const std::string& description);

    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<TForm>> forms_;
    mutable std::string title_;
    bool terminated_ = false;
};

// The one application object of the process.
extern TApplication* Application;

} // namespace kelvora
