// What the program tells the embedded Chromium before it starts: the sandbox off for root only,
// and its own flags (Chinese pages among them) after the user's, never overriding a switch the
// user set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/ChromiumSetup.h"

namespace tavrin::platform::qt {
namespace {

TEST(ChromiumSetup, SandboxIsDisabledForRootOnly) {
    const struct {
        unsigned euid;
        bool disabled;
    } cases[] = {{0, true}, {1, false}, {1000, false}, {65534, false}};
    for (const auto& c : cases) EXPECT_EQ(SandboxMustBeDisabled(c.euid), c.disabled) << c.euid;
}

const std::string kOwn =
    "--disable-gpu --renderer-process-limit=1 --in-process-gpu --log-level=3 --lang=zh-CN";

TEST(ChromiumSetup, OwnFlagsFollowTheUsersFlags) {
    const struct {
        std::string user, expected;
    } cases[] = {
        {"", kOwn},
        {"--proxy-server=127.0.0.1:3128", "--proxy-server=127.0.0.1:3128 " + kOwn},
        {"--proxy-server=socks5://10.0.0.1:1080 --lang=zh-CN",
         "--proxy-server=socks5://10.0.0.1:1080 --lang=zh-CN --disable-gpu "
         "--renderer-process-limit=1 --in-process-gpu "
         "--log-level=3"},
        // A switch the user set keeps the user's value: Chromium would take the last one.
        {"--disable-gpu",
         "--disable-gpu --renderer-process-limit=1 --in-process-gpu --log-level=3 --lang=zh-CN"},
        {"--renderer-process-limit=4 --lang=zh-CN",
         "--renderer-process-limit=4 --lang=zh-CN --disable-gpu --in-process-gpu --log-level=3"},
        {"--renderer-process-limit",
         "--renderer-process-limit --disable-gpu --in-process-gpu --log-level=3 --lang=zh-CN"},
        {"--in-process-gpu --lang=zh-CN",
         "--in-process-gpu --lang=zh-CN --disable-gpu --renderer-process-limit=1 --log-level=3"},
        // A user who wants Chromium's log gets it.
        {"--log-level=0",
         "--log-level=0 --disable-gpu --renderer-process-limit=1 --in-process-gpu --lang=zh-CN"},
        {"--enable-logging=stderr --log-level=1",
         "--enable-logging=stderr --log-level=1 --disable-gpu --renderer-process-limit=1 "
         "--in-process-gpu --lang=zh-CN"},
        // A user who wants pages in another language gets them.
        {"--lang=en-US",
         "--lang=en-US --disable-gpu --renderer-process-limit=1 --in-process-gpu --log-level=3"},
        // Only the whole switch counts.
        {"--disable-gpu-compositing", "--disable-gpu-compositing " + kOwn},
        {"--renderer-process-limit-x=2", "--renderer-process-limit-x=2 " + kOwn},
        {"--language=en", "--language=en " + kOwn},
    };
    for (const auto& c : cases) EXPECT_EQ(ChromiumFlags(c.user), c.expected) << c.user;
}

// The environment as it stood, put back afterwards: main() has already prepared it once.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedVariable() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(ChromiumSetup, PreparedEnvironmentKeepsTheUsersProxy) {
    SavedVariable flags("QTWEBENGINE_CHROMIUM_FLAGS");
    SavedVariable sandbox("QTWEBENGINE_DISABLE_SANDBOX");
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--proxy-server=127.0.0.1:3128", 1);
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");

    PrepareChromiumEnvironment();
    EXPECT_EQ(Env("QTWEBENGINE_CHROMIUM_FLAGS"), "--proxy-server=127.0.0.1:3128 " + kOwn);
    EXPECT_EQ(Env("QTWEBENGINE_DISABLE_SANDBOX"),
              geteuid() == 0 ? std::optional<std::string>("1") : std::nullopt);
}

}  // namespace
}  // namespace tavrin::platform::qt
