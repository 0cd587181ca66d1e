/*
 * Plays a click by moving the form's focus to the button's label before raising Click.
 */
#include "platform/headless/HeadlessButton.h"

#include "platform/headless/HeadlessForm.h"

namespace tavrin::platform::headless {

void HeadlessButton::UserClick() {
    form_.MoveFocus(Label());
    Raise(events.Click);
}

}  // namespace tavrin::platform::headless
