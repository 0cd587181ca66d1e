#pragma once
// What a toolkit makes for a window's design, one control or menu entry at a time; the
// ControlSet decides what to make and keeps it.
#include <memory>

#include "platform/Controls.h"

namespace tavrin::platform {

class ControlFactory {
public:
    virtual ~ControlFactory() = default;
    virtual std::unique_ptr<TextBox> MakeTextBox(const ControlDesign& design) = 0;
    virtual std::unique_ptr<ComboBox> MakeComboBox(const ControlDesign& design) = 0;
    virtual std::unique_ptr<CommandButton> MakeButton(const ControlDesign& design) = 0;
    virtual std::unique_ptr<WebBrowser> MakeBrowser(const ControlDesign& design) = 0;
    virtual std::unique_ptr<MenuItem> MakeMenuItem(const MenuEntryDesign& design) = 0;
};

}  // namespace tavrin::platform
