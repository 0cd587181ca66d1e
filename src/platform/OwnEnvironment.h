#pragma once
// Environment variables the program sets for its own toolkit (Qt's platform and renderers,
// Chromium's flags), and what the user had there. The environment is the process's, so this
// record is too: programs the window starts for the user (the desktop's browser, a mail or chat
// client) get the user's values back, not the program's.
#include <optional>
#include <string>
#include <vector>

namespace tavrin::platform {

// Sets `name` to `value` in this process's environment, unless it is set and `overwrite` is
// false; the first change remembers the user's value, or that there was none. The first call
// also remembers which variables the user started the program with.
void SetOwnVariable(const char* name, const std::string& value, bool overwrite = true);

struct UserVariable {
    std::string name;
    std::optional<std::string> value;  // none: the user had not set it
};

// Each variable the program changed for itself, and each one that appeared since its first
// change (libraries set some for themselves: Qt WebEngine's force_s3tc_enable for Mesa), with
// the user's value.
std::vector<UserVariable> UserVariables();

// Puts the user's values back into this process's environment and forgets the changes: before
// the process becomes another program, which makes its own.
void RestoreUserVariables();

}  // namespace tavrin::platform
