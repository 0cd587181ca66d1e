#pragma once
// The window's default procedure in memory: journals each message it receives and returns
// `result`.
#include "platform/User32.h"
#include "platform/headless/Journal.h"

namespace tavrin::platform::headless {

class RecordingWindowProcedure final : public WindowProcedure {
public:
    explicit RecordingWindowProcedure(Journal& journal) : journal_(journal) {}
    LRESULT operator()(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT result = 0;

private:
    Journal& journal_;
};

}  // namespace tavrin::platform::headless
