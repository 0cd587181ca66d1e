/*
 * Simulates a window's life: Show raises Load once, SetVisible raises the first Resize and then
 * Activate, and Unload ends it for good. The setters write to the journal before raising their
 * events, so entries made by a handler follow their cause. Once unloaded_ is set, the setters,
 * Show and Unload do nothing. Keys pass through PressKey to the text box whose label is in focus_.
 */
#include "platform/headless/HeadlessForm.h"

#include "platform/KeyCodes.h"
#include "platform/headless/HeadlessToolkit.h"

namespace tavrin::platform::headless {

// The restored sizes copy width_ and height_, which must therefore stay declared before them. A
// client width of 4800 gives an outer width of 4920.
HeadlessForm::HeadlessForm(const FormDesign& design, HeadlessToolkit& toolkit, HWND hWnd)
    : toolkit_(toolkit),
      hWnd_(hWnd),
      caption_(design.caption),
      classProcedure_(toolkit.journal()),
      width_(design.clientWidth + kFrameWidth),
      height_(design.clientHeight + kFrameHeight),
      restoredWidth_(width_),
      restoredHeight_(height_) {
    controls_.Build(design, factory_);
    toolkit_.user32().RegisterWindow(hWnd_, &classProcedure_);
}

// Unregisters here too, for a form destroyed without Unload. Forget drops the toolkit's raw
// pointer, which would otherwise dangle.
HeadlessForm::~HeadlessForm() {
    toolkit_.user32().UnregisterWindow(hWnd_);
    toolkit_.Forget(hWnd_);
}

Journal& HeadlessForm::journal() { return toolkit_.journal(); }

HeadlessButton& HeadlessForm::ButtonNamed(std::string_view name, std::int16_t index) {
    std::string label(name);
    if (index != kNotAnArray) label += "(" + std::to_string(index) + ")";
    return factory_.Get<HeadlessButton>(label);
}

void HeadlessForm::Activate() {
    if (active_ || !visible_ || state_ == vbMinimized || unloaded_) return;
    active_ = true;
    Raise(events.Activate);
}

void HeadlessForm::SetWindowState(std::int16_t state) {
    if (unloaded_ || state == state_) return;
    journal().Add("WindowState Form1 " + std::to_string(state));
    // Only leaving the normal state saves the size. A window 4920 wide that is maximised, then
    // minimised, then restored is 4920 wide again, not 28800.
    if (state_ == vbNormal) {
        restoredWidth_ = width_;
        restoredHeight_ = height_;
    }
    state_ = state;
    if (state == vbMaximized) {
        width_ = kScreenWidth;
        height_ = kScreenHeight;
    } else if (state == vbNormal) {
        width_ = restoredWidth_;
        height_ = restoredHeight_;
    } else {
        active_ = false;
    }
    // Minimising raises Resize too, with width_ and height_ unchanged. Activate checks the fields
    // afresh, since a handler may have hidden or minimised the window.
    Raise(events.Resize);
    if (state != vbMinimized) Activate();
}

void HeadlessForm::SetVisible(bool visible) {
    if (unloaded_ || visible == visible_) return;
    journal().Add(std::string("Visible Form1 ") + (visible ? "1" : "0"));
    visible_ = visible;
    if (!visible) {
        active_ = false;
        return;
    }
    // Only the first showing raises Resize; a later one goes straight to Activate.
    if (!shown_) {
        shown_ = true;
        Raise(events.Resize);
    }
    Activate();
}

void HeadlessForm::SetWidth(float width) {
    if (unloaded_ || state_ != vbNormal || width == width_) return;
    journal().Add("Width Form1 " + Number(width));
    width_ = width;
    Raise(events.Resize);
}

void HeadlessForm::SetHeight(float height) {
    if (unloaded_ || state_ != vbNormal || height == height_) return;
    journal().Add("Height Form1 " + Number(height));
    height_ = height;
    Raise(events.Resize);
}

void HeadlessForm::UserResize(float width, float height) {
    if (unloaded_ || state_ != vbNormal) return;
    width_ = width;
    height_ = height;
    Raise(events.Resize);
}

void HeadlessForm::Show() {
    if (unloaded_) return;
    if (!loaded_) {
        // Set before the event, so that a Load handler calling Show does not load again.
        loaded_ = true;
        Raise(events.Load);
    }
    SetVisible(true);
}

void HeadlessForm::Unload() {
    if (unloaded_) return;
    // Raised while unloaded_ is still false, so the handler can still use the setters; by
    // Terminate they are ignored.
    Raise(events.Unload);
    unloaded_ = true;
    visible_ = false;
    active_ = false;
    journal().Add("Destroy Form1");
    toolkit_.user32().UnregisterWindow(hWnd_);
    Raise(events.Terminate);
}

void HeadlessForm::PopupMenu(Menu& menu, MenuItem* defaultItem) {
    journal().Add("PopupMenu " + menu.Name() + " " + (defaultItem ? defaultItem->Name() : "-"));
    if (!popupChoice_) return;
    std::string choice = *popupChoice_;
    // Cleared before the click, so that a popup opened by the handler does not reuse the choice.
    popupChoice_.reset();
    for (MenuItem* item : menu.Entries())
        if (item->Name() == choice && !item->IsSeparator()) Raise(item->events.Click);
}

void HeadlessForm::PressKey(std::int16_t keyCode, std::int16_t shift, char16_t character) {
    if (!active_) return;
    // With the focus on another kind of control Find gives null, and the key is dropped.
    if (HeadlessTextBox* box = factory_.Find<HeadlessTextBox>(focus_))
        box->DeliverKey(keyCode, shift, character);
}

void HeadlessForm::Type(std::u16string_view text) {
    for (char16_t c : text) {
        // Characters other than A-Z, a-z, digits and space go with VK_PACKET. Both "b" and "B" get
        // the code of "B"; their case travels only in the character, as the shift argument stays
        // 0.
        std::int16_t vk = VK_PACKET;
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            vk = static_cast<std::int16_t>(c);
        else if (c >= u'a' && c <= u'z')
            vk = static_cast<std::int16_t>(c - u'a' + u'A');
        else if (c == u' ')
            vk = VK_SPACE;
        PressKey(vk, 0, c);
    }
}

void HeadlessForm::MoveFocus(const std::string& control) {
    if (control == focus_) return;
    // Stored before GotFocus is raised, so the handler already sees the new focus.
    focus_ = control;
    if (HeadlessBrowser* pane = factory_.Find<HeadlessBrowser>(control))
        Raise(pane->events.GotFocus);
}

}  // namespace tavrin::platform::headless
