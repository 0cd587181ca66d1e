/*
 * Builds the journal lines for moves and visibility changes, naming a control by the same label
 * that the factory uses as its key.
 */
#include "platform/headless/HeadlessControl.h"

#include "platform/headless/HeadlessForm.h"

namespace tavrin::platform::headless {
std::string LabelOf(const Control& control) {
    return control.Index() == kNotAnArray
               ? control.Name()
               : control.Name() + "(" + std::to_string(control.Index()) + ")";
}

// Number drops needless decimals, so a width of 375 is written as "375".
void JournalMove(HeadlessForm& form, const Control& c) {
    form.journal().Add("Move " + LabelOf(c) + " " + Number(c.Left()) + "," + Number(c.Top()) + "," +
                       Number(c.Width()) + "," + Number(c.Height()));
}

void JournalVisible(HeadlessForm& form, const Control& c) {
    form.journal().Add("Visible " + LabelOf(c) + " " + (c.Visible() ? "1" : "0"));
}

}  // namespace tavrin::platform::headless
