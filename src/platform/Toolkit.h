#pragma once
// What a toolkit hands the window logic: windows built from their design, and the platform's
// user32 and shell32 operations.
#include <memory>

#include "platform/Form.h"
#include "platform/FormDesign.h"
#include "platform/Shell32.h"
#include "platform/User32.h"

namespace tavrin::platform {

class Toolkit {
public:
    virtual ~Toolkit() = default;
    // Builds every control and menu of the design, hidden, with no event raised yet.
    virtual std::unique_ptr<Form> CreateForm(const FormDesign& design) = 0;
    virtual User32& user32() = 0;
    virtual Shell32& shell32() = 0;
};

}  // namespace tavrin::platform
