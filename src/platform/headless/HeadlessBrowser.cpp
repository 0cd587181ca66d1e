/*
 * Carries out the pane's requests by updating its own fields and writing to the form's journal;
 * focus goes through the form instead.
 */
#include "platform/headless/HeadlessBrowser.h"

#include "platform/headless/HeadlessForm.h"

namespace tavrin::platform::headless {

HeadlessBrowser::HeadlessBrowser(const ControlDesign& design, HeadlessForm& form)
    : HeadlessControl(design, form) {}

void HeadlessBrowser::Navigate(std::u16string_view URL) {
    // Set before the recording check, so LocationURL follows navigations that the list and the
    // journal leave out.
    location_ = URL;
    if (!form_.journal().Recording()) return;
    navigations_.emplace_back(URL);
    form_.journal().Add("Navigate " + Name() + " " + Utf8(URL));
}

void HeadlessBrowser::Refresh() {
    // Counted whether or not the journal is recording, unlike navigations.
    ++refreshes_;
    if (form_.journal().Recording()) form_.journal().Add("Refresh " + Name());
}

void HeadlessBrowser::SetSilent(bool silent) {
    WebBrowser::SetSilent(silent);
    form_.journal().Add("Silent " + Name() + " " + (silent ? "1" : "0"));
}

void HeadlessBrowser::SetFallback(std::u16string_view address, std::u16string_view html) {
    fallback_ = Fallback{std::u16string(address), std::u16string(html)};
}

void HeadlessBrowser::TakeFocus() { form_.MoveFocus(Name()); }

}  // namespace tavrin::platform::headless
