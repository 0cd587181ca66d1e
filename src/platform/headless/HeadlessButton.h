#pragma once
// An in-memory command button, alone or an element of a control array.
#include "platform/headless/HeadlessControl.h"

namespace tavrin::platform::headless {

class HeadlessButton final : public HeadlessControl<CommandButton> {
public:
    using HeadlessControl::HeadlessControl;
    // The user clicks it: it takes the focus, then Click.
    void UserClick();
};

}  // namespace tavrin::platform::headless
