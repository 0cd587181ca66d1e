// The mode list: which button row is shown, the arrow beside the list, and the prompt.
#include "Form1/Form1.h"
#include "Form1/ModeTable.h"

namespace tavrin {

void Form1::Combo1_Click() {
    const form1::ModeEntry* chosen = nullptr;
    for (const form1::ModeEntry& entry : form1::kModes) {
        if (Combo1.ListIndex() == entry.mode) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr) return;  // nothing selected

    // Every visibility is written, changed or not, so the result never depends on the mode before.
    Command0.SetVisible(chosen->mode == form1::kWebBrowsingMode);
    for (platform::ButtonArray* row : {&Command1, &Command2, &Command3, &Command4}) {
        const bool shown = row->Name() == chosen->row;
        // Element 0 of the dictionary row is the contact button, which stays in every mode.
        for (std::int16_t i = 1; i <= row->UBound(); ++i) (*row)(i).SetVisible(shown);
    }
    Text1.SetText(chosen->prompt);
}

}  // namespace tavrin
