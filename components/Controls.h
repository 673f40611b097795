// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What every control of a form is: TControl, and TControlOf, which each
// class of components/controls/ derives from (one file per class: its public
// class, its toolkit side's primitives, its settings and its entry in the
// registry of classes). Forms.h gives every class.
//
// The controls speak the program's own vocabulary (Text, Lines, OnClick,
// Default) and hide the toolkit that draws them behind a private
// implementation, so that another toolkit is another implementation of this
// same header. Controls are created by their form from its stored layout and
// owned by it; the program never creates or deletes one itself.
//
// Texts cross this boundary as UTF-8. Text read from a control is in Unicode
// normalisation form C, and line breaks inside it are CR LF, on every toolkit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kelvora {

namespace layout {
struct TControlSettings;
} // namespace layout

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler: called with the object that raised the event.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TForm;

// Every control: what it is by its settings, where it sits and whether it
// has the focus. The toolkit side of a control is its class's Impl, an
// interface of the class's primitives (its file in components/controls/)
// that each toolkit implements in one file per class; the methods are
// written once, over those primitives.
class TControl : public TObject {
public:
    // The primitives that every control has.
    struct Impl;

    ~TControl() override;

    [[nodiscard]] const std::string& Name() const;
    // The name of the control's class, as its own ClassName gives it and
    // the stored layout writes it ("TEdit").
    [[nodiscard]] std::string_view ClassName() const;
    [[nodiscard]] TForm& Parent() const { return *parent_; }
    // The settings that the form's stored layout gave the control, its class
    // among them; they stay as they were when the form was created.
    [[nodiscard]] const layout::TControlSettings& Settings() const { return *settings_; }

    // Position and size in pixels within the form's client area, as placed
    // now (after the layout's scaling to the screen).
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Top() const;
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;

    [[nodiscard]] bool Focused() const;
    void SetFocus();

    [[nodiscard]] Impl& GetImpl() const { return *impl_; }

protected:
    TControl(TForm& parent, const layout::TControlSettings& settings, std::unique_ptr<Impl> impl);

private:
    TForm* parent_;
    const layout::TControlSettings* settings_;
    std::unique_ptr<Impl> impl_;
};

// What every class adds to TControl alike: its constructor, from its own
// settings and its own Impl (both in its file), and the two read back as its
// class's.
template <class Class, class ClassSettings> class TControlOf : public TControl {
public:
    template <class ClassImpl>
    TControlOf(TForm& parent, const ClassSettings& settings, std::unique_ptr<ClassImpl> impl)
        : TControl(parent, settings, std::move(impl))
    {
    }

    [[nodiscard]] const ClassSettings& Settings() const
    {
        // The constructor took nothing else.
        return static_cast<const ClassSettings&>(TControl::Settings());
    }
    [[nodiscard]] auto& GetImpl() const
    {
        return static_cast<typename Class::Impl&>(TControl::GetImpl());
    }
};

} // namespace kelvora
