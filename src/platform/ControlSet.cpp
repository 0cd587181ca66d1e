/*
 * Builds a window's controls and menus from its design and finds them by name. One vector owns the
 * controls in the order they were made, and the maps for single controls hold plain pointers to
 * them. Menu entries are owned by a map of their own.
 */
#include "platform/ControlSet.h"

#include <stdexcept>

namespace tavrin::platform {
namespace {

// Looks up without inserting, as operator[] would, so an unknown name leaves the map unchanged.
template <typename Map>
auto& Find(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) throw std::out_of_range("no control named " + std::string(name));
    return it->second;
}

// Keeps the control and hands back the kind it was made as.
template <typename Kind>
Kind& Keep(std::vector<std::unique_ptr<Control>>& controls, std::unique_ptr<Kind> made) {
    // Taken before the move empties `made`; it stays valid as the vector grows, because only the
    // pointers are moved.
    Kind& control = *made;
    controls.push_back(std::move(made));
    return control;
}

}  // namespace

void ControlSet::Build(const FormDesign& design, ControlFactory& factory) {
    for (const ControlDesign& c : design.controls) {
        switch (c.kind) {
            case ControlKind::TextBox:
                textBoxes_[c.name] = &Keep(controls_, factory.MakeTextBox(c));
                break;
            case ControlKind::ComboBox:
                combos_[c.name] = &Keep(controls_, factory.MakeComboBox(c));
                break;
            case ControlKind::WebBrowser:
                browsers_[c.name] = &Keep(controls_, factory.MakeBrowser(c));
                break;
            case ControlKind::CommandButton: {
                CommandButton& b = Keep(controls_, factory.MakeButton(c));
                // Buttons with an index share a name: the first creates the ButtonArray, and later
                // ones join it.
                if (c.index == kNotAnArray)
                    singleButtons_[c.name] = &b;
                else
                    arrays_.try_emplace(c.name, c.name).first->second.Add(b);
                break;
            }
        }
    }
    for (const MenuDesign& m : design.menus) {
        Menu& menu = menus_.try_emplace(m.name, m).first->second;
        for (const MenuEntryDesign& e : m.entries) {
            // Names must be unique across all menus: a repeated one would destroy the earlier
            // entry, which its menu was already given.
            std::unique_ptr<MenuItem>& item = items_[e.name] = factory.MakeMenuItem(e);
            menu.Add(*item);
        }
    }
}

void ControlSet::Clear() {
    // The lookups go first, so that no name leads to a destroyed control.
    textBoxes_.clear();
    combos_.clear();
    singleButtons_.clear();
    arrays_.clear();
    browsers_.clear();
    // The last made first: the main pane, which the other panes open new windows in, outlives them.
    while (!controls_.empty()) controls_.pop_back();
    // Menus go before the entries that were added to them by reference.
    menus_.clear();
    items_.clear();
}

TextBox& ControlSet::textBox(std::string_view name) const { return *Find(textBoxes_, name); }
ComboBox& ControlSet::comboBox(std::string_view name) const { return *Find(combos_, name); }
CommandButton& ControlSet::button(std::string_view name) const {
    return *Find(singleButtons_, name);
}
ButtonArray& ControlSet::buttons(std::string_view name) { return Find(arrays_, name); }
WebBrowser& ControlSet::browser(std::string_view name) const { return *Find(browsers_, name); }
Menu& ControlSet::menu(std::string_view name) { return Find(menus_, name); }
MenuItem& ControlSet::menuItem(std::string_view name) const { return *Find(items_, name); }

}  // namespace tavrin::platform
