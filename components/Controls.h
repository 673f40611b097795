// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The controls of a form: labels, edit boxes, memos and buttons.
//
// These classes speak the program's own vocabulary (Text, Lines, OnClick,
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
struct TLabelSettings;
struct TEditSettings;
struct TMemoSettings;
struct TButtonSettings;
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
// interface of the class's primitives (components/core/ControlImpl.h) that
// each toolkit implements in one file per class; the methods here are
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
// settings (components/core/ControlClasses.h) and its own Impl, and the two
// read back as its class's.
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

class TLabel : public TControlOf<TLabel, layout::TLabelSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TLabel"; }

    [[nodiscard]] std::string Caption() const;
};

class TEdit : public TControlOf<TEdit, layout::TEditSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TEdit"; }

    [[nodiscard]] std::string Text() const;
    void SetText(std::string_view text);
};

class TMemo;

// The lines of a memo. A line is the text between two line breaks; the
// memo's whole text is its lines, each followed by CR LF, except that the
// user may leave the last one without a line break.
class TStrings {
public:
    explicit TStrings(TMemo& memo);

    // Appends text as a line of its own at the end of the memo: text + CR LF
    // when the memo is empty or ends with a line break, else CR LF + text.
    // The selection is collapsed to the end first and the caret ends after
    // the added text. Returns the index of the new line.
    int Add(std::string_view text);
    // Makes the memo's whole text empty.
    void Clear();
    // The memo's whole text.
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] int Count() const;

private:
    TMemo& memo_;
};

class TMemo : public TControlOf<TMemo, layout::TMemoSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TMemo"; }

    [[nodiscard]] TStrings& Lines() { return lines_; }
    [[nodiscard]] std::string Text() const { return lines_.Text(); }

    // Raised on a double click of the left mouse button, after the memo's
    // own handling of it (which selects a word).
    TNotifyEvent OnDblClick;

private:
    TStrings lines_ { *this };
};

class TButton : public TControlOf<TButton, layout::TButtonSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TButton"; }

    [[nodiscard]] std::string Caption() const;
    [[nodiscard]] bool Default() const;

    // Raised by a left click, by Space while the button has the focus, and by
    // Enter under the form's default-button rule.
    TNotifyEvent OnClick;
};

} // namespace kelvora
