#pragma once
// Makes the real window's controls as widgets of the window, the panes on the toolkit's shared
// profile, and keeps each widget with its tab index for the stacking and the tab chain.
#include <vector>

#include "platform/ControlFactory.h"
#include "platform/qt/WidgetOrder.h"

class QWebEngineProfile;
class QWidget;

namespace tavrin::platform::qt {

class QtControlFactory final : public ControlFactory {
public:
    QtControlFactory(QWidget* window, QWebEngineProfile* profile)
        : window_(window), profile_(profile) {}

    std::unique_ptr<TextBox> MakeTextBox(const ControlDesign& design) override;
    std::unique_ptr<ComboBox> MakeComboBox(const ControlDesign& design) override;
    std::unique_ptr<CommandButton> MakeButton(const ControlDesign& design) override;
    std::unique_ptr<WebBrowser> MakeBrowser(const ControlDesign& design) override;
    std::unique_ptr<MenuItem> MakeMenuItem(const MenuEntryDesign& design) override;

    // Every widget made, in design order.
    const std::vector<PlacedWidget>& Placed() const { return placed_; }

private:
    QWidget* window_;
    QWebEngineProfile* profile_;
    std::vector<PlacedWidget> placed_;
};

}  // namespace tavrin::platform::qt
