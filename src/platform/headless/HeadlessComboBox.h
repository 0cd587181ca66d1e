#pragma once
// An in-memory drop-down combo box with the design's list.
#include <string>
#include <vector>

#include "platform/headless/HeadlessControl.h"

namespace tavrin::platform::headless {

class HeadlessComboBox final : public HeadlessControl<ComboBox> {
public:
    HeadlessComboBox(const ControlDesign& design, HeadlessForm& form);
    std::int16_t ListIndex() const override { return listIndex_; }
    void SetListIndex(std::int16_t index) override;
    // The user picks an entry from the drop-down list (also the one already selected).
    void UserPick(std::int16_t index);

private:
    std::vector<std::u16string> list_;
    std::int16_t listIndex_ = -1;
};

}  // namespace tavrin::platform::headless
