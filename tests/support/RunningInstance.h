#pragma once
// Tavrin running for a test, its pages' requests through a loopback proxy: the start that later
// starts in the test hand their requests over to.
#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "support/InstanceStarts.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"

namespace tavrin::testing {

// The address of a loopback server for the program's proxy setting.
inline QString ProxyAddress(const LoopbackServer& proxy) {
    return QStringLiteral("127.0.0.1:%1").arg(proxy.Port());
}

class RunningInstance : public ::testing::Test {
protected:
    void SetUp() override {
        if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
        first.emplace(env.Home(), env.Env());
        window = first->WaitForWindow();
        ASSERT_FALSE(window.isEmpty()) << first->Output().toStdString();
    }

    LoopbackServer proxy;
    InstanceEnvironment env{ProxyAddress(proxy)};
    std::optional<ProgramRun> first;
    QString window;  // the running window's X id
};

}  // namespace tavrin::testing
