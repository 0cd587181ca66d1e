#pragma once
// The controls and menus of one window, made from its design through a toolkit's factory and
// found by designer name. Every toolkit's window keeps its controls in one of these.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/FormDesign.h"

namespace tavrin::platform {

class ControlSet {
public:
    ControlSet() = default;
    ~ControlSet() { Clear(); }
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    // Makes every control of the design in design order, then every menu with its entries.
    void Build(const FormDesign& design, ControlFactory& factory);
    // Destroys the controls, the last made first, then the menus.
    void Clear();

    // The design guarantees these exist; an unknown name throws std::out_of_range.
    TextBox& textBox(std::string_view name) const;
    ComboBox& comboBox(std::string_view name) const;
    CommandButton& button(std::string_view name) const;
    ButtonArray& buttons(std::string_view name);
    WebBrowser& browser(std::string_view name) const;
    Menu& menu(std::string_view name);
    MenuItem& menuItem(std::string_view name) const;

private:
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, TextBox*, std::less<>> textBoxes_;
    std::map<std::string, ComboBox*, std::less<>> combos_;
    std::map<std::string, CommandButton*, std::less<>> singleButtons_;
    std::map<std::string, ButtonArray, std::less<>> arrays_;
    std::map<std::string, WebBrowser*, std::less<>> browsers_;
    std::map<std::string, Menu, std::less<>> menus_;
    std::map<std::string, std::unique_ptr<MenuItem>, std::less<>> items_;
};

}  // namespace tavrin::platform
