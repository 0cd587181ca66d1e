#pragma once
// An in-memory toolkit with the event semantics of the real window (see platform/Controls.h).
// It records what the program asks of it in a Journal and offers the user's actions (typing,
// clicking, resizing, the tray icon) as plain calls, so that whole sequences can be checked in
// microseconds.
#include <map>
#include <memory>

#include "platform/KeyCodes.h"
#include "platform/Toolkit.h"
#include "platform/headless/HeadlessForm.h"
#include "platform/headless/HeadlessShell32.h"
#include "platform/headless/HeadlessUser32.h"
#include "platform/headless/Journal.h"

namespace tavrin::platform::headless {

// Virtual-key codes and the Shift mask, as the key handlers receive them.
using platform::vbAltMask;
using platform::vbCtrlMask;
using platform::vbShiftMask;
using platform::VK_BACK;
using platform::VK_DELETE;
using platform::VK_END;
using platform::VK_F1;
using platform::VK_F12;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_PACKET;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_SPACE;

class HeadlessToolkit final : public Toolkit {
public:
    HeadlessToolkit();
    std::unique_ptr<Form> CreateForm(const FormDesign& design) override;
    User32& user32() override { return user32_; }
    Shell32& shell32() override { return shell32_; }

    HeadlessUser32& headlessUser32() { return user32_; }
    HeadlessShell32& headlessShell32() { return shell32_; }
    Journal& journal() { return journal_; }
    // The form with this window id, while it is loaded; null otherwise.
    HeadlessForm* FormFor(HWND hWnd);
    // The form made with this window id, loaded or not, until it is destroyed.
    HeadlessForm& WindowOf(HWND hWnd) const { return *forms_.at(hWnd); }
    void Forget(HWND hWnd) { forms_.erase(hWnd); }

private:
    Journal journal_;
    HeadlessUser32 user32_;
    HeadlessShell32 shell32_;
    std::map<HWND, HeadlessForm*> forms_;
    HWND nextHandle_ = 0x00010010;
};

}  // namespace tavrin::platform::headless
