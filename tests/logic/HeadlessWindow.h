/*
 * Builds the form over a toolkit held in memory and, unless told otherwise, shows it at once.
 * Tests act on the toolkit's controls, reached through the form's window handle. They then read
 * the outcome from the form's own fields or from the journal.
 */
#pragma once
// A Tavrin window on the in-memory toolkit, started as the program starts it.
#include <string>

#include "Form1/Form1.h"
#include "platform/headless/HeadlessToolkit.h"
#include "query/MakerSite.h"

namespace tavrin::testing {

using platform::headless::HeadlessBrowser;
using platform::headless::HeadlessButton;
using platform::headless::HeadlessForm;
using platform::headless::HeadlessTextBox;
using platform::headless::HeadlessToolkit;
using platform::headless::Journal;
using platform::headless::Utf8;

struct HeadlessWindow {
    explicit HeadlessWindow(bool start = true) {
        if (start) form1.Show();
    }

    HeadlessForm& form() { return toolkit.WindowOf(form1.Me.hWnd()); }
    HeadlessTextBox& text1() { return form().TextBoxNamed("Text1"); }
    HeadlessBrowser& pane(const char* name) { return form().BrowserNamed(name); }
    HeadlessButton& button(const char* row, std::int16_t index) {
        return form().ButtonNamed(row, index);
    }
    Journal& journal() { return toolkit.journal(); }
    // Puts text into the box as a paste would: no key events.
    void SetInput(std::u16string_view text) { text1().SetText(text); }
    std::u16string Text() { return form1.Text1.Text(); }
    // Gives the newest address of the pane, or an empty string if it has not navigated yet.
    std::string LastNavigation(const char* paneName = "WebBrowser1") {
        auto& n = pane(paneName).Navigations();
        return n.empty() ? std::string() : Utf8(n.back());
    }

    // Order matters: the form is built from the toolkit and the module, so both must come before
    // it and go after it.
    HeadlessToolkit toolkit;
    Module1 module1;
    Form1 form1{toolkit, module1};
};

inline std::string Utf8Of(const std::u16string& s) { return Utf8(s); }

}  // namespace tavrin::testing
