/*
 * Writes a menu entry's new caption to the form's journal, converted to UTF-8.
 */
#include "platform/headless/HeadlessMenuItem.h"

#include "platform/headless/HeadlessForm.h"

namespace tavrin::platform::headless {

void HeadlessMenuItem::CaptionChanged() {
    form_.journal().Add("Caption " + Name() + " " + Utf8(Caption()));
}

}  // namespace tavrin::platform::headless
