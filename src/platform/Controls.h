#pragma once
// The controls the window logic works with, as small interfaces. Each toolkit implements them and
// raises the events with the same semantics:
//  - every event is raised once per occurrence, on the user-interface thread, and runs its
//    handler to completion before the toolkit call that raised it returns (nested);
//  - TextBox: SetText and every user edit raise Change when the text differs; KeyDown comes before
//    the KeyPress of the same key; a KeyPress handler that sets KeyAscii to 0 swallows the
//    character; Click/DblClick come after the toolkit's own mouse handling of the press;
//  - ComboBox: a user's pick, also of the entry already selected, and every SetListIndex raise
//    Click; -1 selects nothing;
//  - WebBrowser: GotFocus is raised once each time the pane (or the page in it) gains the focus;
//  - Form (platform/Form.h): SetWindowState, SetWidth and SetHeight raise Resize nested inside
//    the call, as do the user's resizing, minimising, maximising and restoring.
// Lengths are twips held as 32-bit floats; a control reads back exactly what was set.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FormDesign.h"
#include "platform/Win32.h"

namespace tavrin::platform {

template <typename F>
using Event = std::function<F>;

template <typename... Args, typename... Values>
void Raise(const Event<void(Args...)>& event, Values&&... values) {
    if (event) event(std::forward<Values>(values)...);
}

class Control {
public:
    explicit Control(const ControlDesign& design)
        : name_(design.name), index_(design.index), rect_(design.rect), visible_(design.visible) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    std::int16_t Index() const { return index_; }

    float Left() const { return rect_.left; }
    float Top() const { return rect_.top; }
    float Width() const { return rect_.width; }
    float Height() const { return rect_.height; }
    void SetLeft(float v) {
        rect_.left = v;
        GeometryChanged();
    }
    void SetTop(float v) {
        rect_.top = v;
        GeometryChanged();
    }
    void SetWidth(float v) {
        rect_.width = v;
        GeometryChanged();
    }
    void SetHeight(float v) {
        rect_.height = v;
        GeometryChanged();
    }
    const TwipsRect& Rect() const { return rect_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool v) {
        visible_ = v;
        VisibilityChanged();
    }

protected:
    // Toolkits move the real widget here.
    virtual void GeometryChanged() {}
    virtual void VisibilityChanged() {}

private:
    std::string name_;
    std::int16_t index_;
    TwipsRect rect_;
    bool visible_;
};

class TextBox : public Control {
public:
    using Control::Control;
    struct Events {
        Event<void()> Change, Click, DblClick;
        Event<void(std::int16_t KeyCode, std::int16_t Shift)> KeyDown;
        Event<void(char16_t& KeyAscii)> KeyPress;
    } events;

    // Lengths and positions count UTF-16 code units.
    virtual std::u16string Text() const = 0;
    virtual void SetText(std::u16string_view text) = 0;
    virtual std::int32_t SelStart() const = 0;
    // Puts the caret there (clamped to the text) with nothing selected.
    virtual void SetSelStart(std::int32_t start) = 0;
    virtual std::int32_t SelLength() const = 0;
    // Selects from SelStart on (clamped to the text).
    virtual void SetSelLength(std::int32_t length) = 0;
    virtual void SetFocus() = 0;
};

class ComboBox : public Control {
public:
    using Control::Control;
    struct Events {
        Event<void()> Click;
    } events;

    virtual std::int16_t ListIndex() const = 0;
    virtual void SetListIndex(std::int16_t index) = 0;
};

class CommandButton : public Control {
public:
    explicit CommandButton(const ControlDesign& design)
        : Control(design), caption_(design.caption) {}
    struct Events {
        Event<void()> Click;
    } events;

    const std::u16string& Caption() const { return caption_; }

private:
    std::u16string caption_;
};

// A control array of buttons: the element number is the button's Index.
class ButtonArray {
public:
    explicit ButtonArray(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    CommandButton& operator()(std::int16_t index) const { return *elements_.at(index); }
    std::int16_t LBound() const { return elements_.begin()->first; }
    std::int16_t UBound() const { return elements_.rbegin()->first; }
    std::size_t Count() const { return elements_.size(); }
    void Add(CommandButton& button) { elements_[button.Index()] = &button; }

private:
    std::string name_;
    std::map<std::int16_t, CommandButton*> elements_;
};

class WebBrowser : public Control {
public:
    using Control::Control;
    struct Events {
        Event<void()> GotFocus;
    } events;

    // Starts loading; never waits. The address goes to the component unchanged.
    virtual void Navigate(std::u16string_view URL) = 0;
    // Reloads what the pane shows (its last address), asking the server again.
    virtual void Refresh() = 0;
    bool Silent() const { return silent_; }
    virtual void SetSilent(bool silent) { silent_ = silent; }
    // The address the pane was last asked to navigate to.
    virtual std::u16string LocationURL() const = 0;

    // What a pane does beyond what the window logic asks of it; set before the window is shown.
    // Where a page's window.open or target=_blank link opens, when the user asked for it (a click,
    // a key); null: in this pane itself. The target must outlive this pane.
    virtual void SetNewWindowTarget(WebBrowser* target) = 0;
    // When a Navigate to `address` cannot be shown (no network, unknown host, refused, an error
    // status), show `html` instead of the component's error page, without a dialog; an empty
    // html shows a blank pane. LocationURL stays `address`.
    virtual void SetFallback(std::u16string_view address, std::u16string_view html) = 0;
    // When a loaded page focuses an element of its own (an autofocus field, a script's focus()),
    // the pane takes the keyboard focus as a browser's page does, provided the window is active.
    // On by default.
    virtual void SetFollowPageFocus(bool follow) = 0;
    // The pane's page comes to life at its first Navigate instead of when the pane is first
    // shown: a pane that may never be asked for a page then costs nothing until then.
    virtual void DeferPageToFirstNavigate() = 0;
    // The pane's page comes to life once the window has been shown, its first Navigate then
    // carried out: a pane no one sees costs nothing before the window is on the screen.
    virtual void DeferPageUntilShown() {}
    // A page's window.open and target=_blank open nothing at all.
    virtual void DropNewWindows() = 0;
    // A pane no one can see (too small, or covered by a button): no stop of the keyboard's Tab
    // order, and left out of what assistive tools (screen readers) are shown. It still loads
    // and shows its pages.
    virtual void KeepOutOfSight() {}
    // An address only an outside program opens (mailto:, ssh:, vscode: ...), from a page or from
    // Navigate: never launched (the default); asked about in a bar over the pane and launched
    // only if the user says so; or, for the schemes given, launched.
    enum class OutsidePrograms { Refused, Asked, Launched };
    virtual void SetOutsidePrograms(OutsidePrograms rule,
                                    std::vector<std::u16string> launchedSchemes) = 0;

private:
    bool silent_ = false;
};

class MenuItem {
public:
    explicit MenuItem(const MenuEntryDesign& design)
        : name_(design.name), caption_(design.caption) {}
    virtual ~MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
    struct Events {
        Event<void()> Click;
    } events;

    const std::string& Name() const { return name_; }
    bool IsSeparator() const { return caption_ == u"-"; }
    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string_view caption) {
        caption_ = caption;
        CaptionChanged();
    }

protected:
    virtual void CaptionChanged() {}

private:
    std::string name_;
    std::u16string caption_;
};

class Menu {
public:
    explicit Menu(const MenuDesign& design) : name_(design.name), caption_(design.caption) {}
    const std::string& Name() const { return name_; }
    const std::u16string& Caption() const { return caption_; }
    const std::vector<MenuItem*>& Entries() const { return entries_; }
    void Add(MenuItem& item) { entries_.push_back(&item); }

private:
    std::string name_;
    std::u16string caption_;
    std::vector<MenuItem*> entries_;
};

}  // namespace tavrin::platform
