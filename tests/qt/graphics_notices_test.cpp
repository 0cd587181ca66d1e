// The start-up notices about OpenGL are recognised by their exact text only: a message that
// merely looks like one still reaches the user.
#include <gtest/gtest.h>

#include <QString>

#include "platform/qt/GraphicsNotices.h"

namespace tavrin::platform::qt {
namespace {

TEST(GraphicsNotices, OnlyTheExactTextsAreKnown) {
    const struct {
        const char* message;
        bool known;
    } cases[] = {
        {"QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled",
         true},
        // Qt WebEngine ends this one with a line break of its own.
        {"No suitable graphics backend found\n", true},
        {"No suitable graphics backend found", false},
        {"No suitable graphics backend found.\n", false},
        {" No suitable graphics backend found", false},
        {"no suitable graphics backend found", false},
        {"QXcbIntegration: Cannot create platform OpenGL context", false},
        {"QXcbIntegration: Cannot create platform offscreen surface, neither GLX nor EGL are "
         "enabled",
         false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKnownGraphicsNotice(QString::fromLatin1(c.message)), c.known)
            << c.message << "|";
}

}  // namespace
}  // namespace tavrin::platform::qt
