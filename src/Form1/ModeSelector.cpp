// The mode list: which button row is shown, the arrow beside the list, and the prompt.
#include "Form1/Form1.h"
#include "query/ModeCatalogue.h"

namespace tavrin {

void Form1::Combo1_Click() {
    const query::ModeEntry* chosen = query::FindMode(Combo1.ListIndex());
    if (chosen == nullptr) return;  // nothing selected

    // Every visibility is written, changed or not, so the result never depends on the mode before.
    // The arrow shows that the box takes an address: where Enter goes to the typed text.
    Command0.SetVisible(chosen->enter == query::EnterAction::NavigateText);
    for (platform::ButtonArray* row : {&Command1, &Command2, &Command3, &Command4}) {
        const bool shown = row->Name() == chosen->row;
        // Element 0 of the dictionary row is the contact button, which stays in every mode.
        for (std::int16_t i = 1; i <= row->UBound(); ++i) (*row)(i).SetVisible(shown);
    }
    Text1.SetText(chosen->prompt);
}

}  // namespace tavrin
