#pragma once
// An in-memory menu entry: caption changes go into the journal.
#include "platform/Controls.h"

namespace tavrin::platform::headless {

class HeadlessForm;

class HeadlessMenuItem final : public MenuItem {
public:
    HeadlessMenuItem(const MenuEntryDesign& design, HeadlessForm& form)
        : MenuItem(design), form_(form) {}

protected:
    void CaptionChanged() override;

private:
    HeadlessForm& form_;
};

}  // namespace tavrin::platform::headless
