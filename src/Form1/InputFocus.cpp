// The input box's mouse and change rules, and the main pane handing the focus back.
#include "Form1/Form1.h"
#include "query/MakerSite.h"

namespace tavrin {

void Form1::Text1_Change() {
    if (Text1.Text().empty()) WebBrowser1.Navigate(query::InstructionPage());
}

// The click has already focused the box; select all so typing replaces it.
void Form1::Text1_Click() {
    Text1.SetSelStart(0);
    Text1.SetSelLength(static_cast<std::int32_t>(Text1.Text().size()));
}

// Caret at the end, nothing selected, so the user can extend the text.
void Form1::Text1_DblClick() {
    Text1.SetSelStart(static_cast<std::int32_t>(Text1.Text().size()));
    Text1.SetFocus();
}

// After typing, the next focus the pane takes (a loading page grabbing it, or a click) is
// handed back to the box, once.
void Form1::WebBrowser1_GotFocus() {
    if (RefocusPending == 1) {
        RefocusPending = 0;
        Text1.SetFocus();
    }
}

}  // namespace tavrin
