/*
 * Changes environment variables while keeping one process-wide record from which the user's values
 * can be rebuilt. The first call snapshots the names present, a variable's first change stores its
 * old value, and later queries compare the live environment with both. Restoring applies the
 * result and clears the record, so the next change starts from a new snapshot.
 */
#include "platform/OwnEnvironment.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>

namespace tavrin::platform {
namespace {

struct Record {
    bool started = false;
    std::set<std::string, std::less<>> userNames;  // what the user started the program with
    std::vector<UserVariable> changed;
};

Record& TheRecord() {
    static Record record;
    return record;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view e = *entry;
        names.emplace_back(e.substr(0, e.find('=')));
    }
    return names;
}

}  // namespace

void SetOwnVariable(const char* name, const std::string& value, bool overwrite) {
    Record& record = TheRecord();
    if (!record.started) {
        record.started = true;
        // Taken even if the call then returns without a change, so names that appear from here on
        // count as added later.
        for (std::string& n : Names()) record.userNames.insert(std::move(n));
    }
    const char* user = std::getenv(name);
    if (user && !overwrite) return;
    // Only the first change is recorded: after x becomes y and then z, the record still holds x.
    // The value is copied before setenv, which may invalidate the pointer from getenv.
    if (std::none_of(record.changed.begin(), record.changed.end(),
                     [name](const UserVariable& v) { return v.name == name; }))
        record.changed.push_back({name, user ? std::optional<std::string>(user) : std::nullopt});
    setenv(name, value.c_str(), 1);
}

std::vector<UserVariable> UserVariables() {
    const Record& record = TheRecord();
    std::vector<UserVariable> variables = record.changed;
    if (!record.started) return variables;
    for (std::string& name : Names()) {
        const bool known = record.userNames.count(name) != 0 ||
                           std::any_of(variables.begin(), variables.end(),
                                       [&](const UserVariable& v) { return v.name == name; });
        if (!known) variables.push_back({std::move(name), std::nullopt});
    }
    return variables;
}

void RestoreUserVariables() {
    // The list is a copy, so changing the environment inside the loop does not disturb it.
    for (const UserVariable& v : UserVariables()) {
        if (v.value)
            setenv(v.name.c_str(), v.value->c_str(), 1);
        else
            unsetenv(v.name.c_str());
    }
    TheRecord() = Record{};
}

}  // namespace tavrin::platform
