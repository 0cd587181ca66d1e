/*
 * Writes the message and both parameters to the journal in decimal, without the window handle, and
 * answers with `result` unchanged.
 */
#include "platform/headless/RecordingWindowProcedure.h"

#include <string>

namespace tavrin::platform::headless {

LRESULT RecordingWindowProcedure::operator()(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    journal_.Add("DefWindowProc " + std::to_string(uMsg) + " " + std::to_string(wParam) + " " +
                 std::to_string(lParam));
    return result;
}

}  // namespace tavrin::platform::headless
