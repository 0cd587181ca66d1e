/*
 * Keeps a selected index into the design's list; a user's pick moves the focus first, then follows
 * the same path as a selection made by the program.
 */
#include "platform/headless/HeadlessComboBox.h"

#include "platform/headless/HeadlessForm.h"

namespace tavrin::platform::headless {

HeadlessComboBox::HeadlessComboBox(const ControlDesign& design, HeadlessForm& form)
    : HeadlessControl(design, form), list_(design.list) {}

void HeadlessComboBox::SetListIndex(std::int16_t index) {
    // With three entries, -1 to 2 pass and 3 is ignored. Picking the current index again still
    // raises Click.
    if (index < -1 || index >= static_cast<std::int16_t>(list_.size())) return;
    form_.journal().Add("ListIndex " + Name() + " " + std::to_string(index));
    listIndex_ = index;
    Raise(events.Click);
}

void HeadlessComboBox::UserPick(std::int16_t index) {
    form_.MoveFocus(Name());
    SetListIndex(index);
}

}  // namespace tavrin::platform::headless
