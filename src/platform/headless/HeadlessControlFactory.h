#pragma once
// Makes the in-memory controls of a window and keeps them by label ("Text1", "Command1(3)"),
// as what they are, for the user's actions that the window and the tests play on them.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ControlFactory.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/headless/HeadlessButton.h"
#include "platform/headless/HeadlessComboBox.h"
#include "platform/headless/HeadlessMenuItem.h"
#include "platform/headless/HeadlessTextBox.h"

namespace tavrin::platform::headless {

class HeadlessControlFactory final : public ControlFactory {
public:
    explicit HeadlessControlFactory(HeadlessForm& form) : form_(form) {}

    std::unique_ptr<TextBox> MakeTextBox(const ControlDesign& design) override {
        return Make<HeadlessTextBox>(design);
    }
    std::unique_ptr<ComboBox> MakeComboBox(const ControlDesign& design) override {
        return Make<HeadlessComboBox>(design);
    }
    std::unique_ptr<CommandButton> MakeButton(const ControlDesign& design) override {
        return Make<HeadlessButton>(design);
    }
    std::unique_ptr<WebBrowser> MakeBrowser(const ControlDesign& design) override {
        return Make<HeadlessBrowser>(design);
    }
    std::unique_ptr<MenuItem> MakeMenuItem(const MenuEntryDesign& design) override {
        return std::make_unique<HeadlessMenuItem>(design, form_);
    }

    // The control with this label, or null where it is none or another kind.
    template <typename Kind>
    Kind* Find(std::string_view label) const {
        auto it = made_.find(label);
        if (it == made_.end()) return nullptr;
        Kind* const* control = std::get_if<Kind*>(&it->second);
        return control ? *control : nullptr;
    }
    // The same, where it must exist: otherwise throws std::out_of_range.
    template <typename Kind>
    Kind& Get(std::string_view label) const {
        Kind* control = Find<Kind>(label);
        if (control == nullptr) throw std::out_of_range("no such control: " + std::string(label));
        return *control;
    }

private:
    template <typename Kind>
    std::unique_ptr<Kind> Make(const ControlDesign& design) {
        auto control = std::make_unique<Kind>(design, form_);
        made_[control->Label()] = control.get();
        return control;
    }

    HeadlessForm& form_;
    std::map<std::string,
             std::variant<HeadlessTextBox*, HeadlessComboBox*, HeadlessButton*, HeadlessBrowser*>,
             std::less<>>
        made_;
};

}  // namespace tavrin::platform::headless
