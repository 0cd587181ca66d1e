/*
 * Creates each control on the window and records its widget with the design's tab index and a flag
 * set for browser panes alone. The caller owns the returned control; the factory keeps only the
 * record. Records follow the order of the Make calls, so the list is complete only after the last
 * control is made.
 */
#include "platform/qt/QtControlFactory.h"

#include <QWebEngineView>
#include <QWidget>

#include "platform/qt/QtButton.h"
#include "platform/qt/QtComboBox.h"
#include "platform/qt/QtTextBox.h"
#include "platform/qt/QtWebBrowser.h"

namespace tavrin::platform::qt {
namespace {

void Describe(QWidget* widget, const ControlDesign& design) {
    // An empty design text is skipped, so it never overwrites what the widget already has.
    if (!design.accessibleName.empty())
        widget->setAccessibleName(QString::fromStdU16String(design.accessibleName));
    if (!design.accessibleDescription.empty())
        widget->setAccessibleDescription(QString::fromStdU16String(design.accessibleDescription));
}

}  // namespace

std::unique_ptr<TextBox> QtControlFactory::MakeTextBox(const ControlDesign& design) {
    auto box = std::make_unique<QtTextBox>(design, window_);
    placed_.push_back({design.tabIndex, false, box->widget()});
    Describe(box->widget(), design);
    return box;
}

std::unique_ptr<ComboBox> QtControlFactory::MakeComboBox(const ControlDesign& design) {
    auto combo = std::make_unique<QtComboBox>(design, window_);
    placed_.push_back({design.tabIndex, false, combo->widget()});
    Describe(combo->widget(), design);
    return combo;
}

std::unique_ptr<CommandButton> QtControlFactory::MakeButton(const ControlDesign& design) {
    auto button = std::make_unique<QtButton>(design, window_);
    placed_.push_back({design.tabIndex, false, button->widget()});
    Describe(button->widget(), design);
    return button;
}

std::unique_ptr<WebBrowser> QtControlFactory::MakeBrowser(const ControlDesign& design) {
    auto pane = std::make_unique<QtWebBrowser>(design, window_, profile_);
    // The view is recorded, since it is the pane's widget in the window.
    placed_.push_back({design.tabIndex, true, pane->view()});
    Describe(pane->view(), design);
    return pane;
}

// Nothing goes into placed_ here, so menu entries have no part in stacking or the tab chain.
std::unique_ptr<MenuItem> QtControlFactory::MakeMenuItem(const MenuEntryDesign& design) {
    // The popup is built afresh from the entries each time: an entry needs no widget.
    return std::make_unique<MenuItem>(design);
}

}  // namespace tavrin::platform::qt
