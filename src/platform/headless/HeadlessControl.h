#pragma once
// What every in-memory control does alike: it belongs to a window, and its moves and its
// showing or hiding go into the journal under its label ("Move Command1(3) 0,0,375,375",
// "Visible Text1 0").
#include <string>

#include "platform/Controls.h"

namespace tavrin::platform::headless {

class HeadlessForm;

// "Command1(3)" for an element of a control array, else the name.
std::string LabelOf(const Control& control);
void JournalMove(HeadlessForm& form, const Control& control);
void JournalVisible(HeadlessForm& form, const Control& control);

template <typename Kind>
class HeadlessControl : public Kind {
public:
    template <typename Design>
    HeadlessControl(const Design& design, HeadlessForm& form) : Kind(design), form_(form) {}
    std::string Label() const { return LabelOf(*this); }

protected:
    void GeometryChanged() override { JournalMove(form_, *this); }
    void VisibilityChanged() override { JournalVisible(form_, *this); }
    HeadlessForm& form_;
};

}  // namespace tavrin::platform::headless
