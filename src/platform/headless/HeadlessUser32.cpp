/*
 * Journals a SetWindowPos call and then applies just its z-order part, as the form's topmost flag;
 * position, size and flags are recorded but change nothing.
 */
#include "platform/headless/HeadlessUser32.h"

#include <string>

#include "platform/headless/HeadlessToolkit.h"

namespace tavrin::platform::headless {

BOOL HeadlessUser32::SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                                  UINT uFlags) {
    std::string after = hWndInsertAfter == HWND_TOPMOST     ? "HWND_TOPMOST"
                        : hWndInsertAfter == HWND_NOTOPMOST ? "HWND_NOTOPMOST"
                                                            : std::to_string(hWndInsertAfter);
    toolkit_.journal().Add("SetWindowPos " + after + " " + std::to_string(X) + "," +
                           std::to_string(Y) + "," + std::to_string(cx) + "," + std::to_string(cy) +
                           " " + std::to_string(uFlags));
    HeadlessForm* form = toolkit_.FormFor(hWnd);
    // Checked after the journal entry, so refused calls are recorded too. An unknown or unloaded
    // window also gives 0.
    if (refuse || form == nullptr) return 0;
    // Any other hWndInsertAfter leaves the flag as it was and still returns 1.
    if (hWndInsertAfter == HWND_TOPMOST) form->SetTopmost(true);
    if (hWndInsertAfter == HWND_NOTOPMOST) form->SetTopmost(false);
    return 1;
}

}  // namespace tavrin::platform::headless
