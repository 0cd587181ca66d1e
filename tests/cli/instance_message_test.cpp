// The messages on the instance's socket: what goes in comes out, and what a careless or hostile
// peer writes is refused or cut, never read past its frame.
#include <gtest/gtest.h>

#include <QByteArray>

#include "cli/InstanceMessage.h"
#include "cli/PlatformChoice.h"

namespace tavrin::cli {
namespace {

using Command = Request::Command;

QByteArray Payload(const QByteArray& frame) { return frame.mid(4); }

TEST(InstanceMessage, RequestsOnTheWire) {
    const struct {
        Request request;
        QByteArray frame;
    } cases[] = {
        {{.command = Command::Show}, QByteArray("\0\0\0\1S", 5)},
        {{.command = Command::Toggle}, QByteArray("\0\0\0\1T", 5)},
        {{.command = Command::Quit}, QByteArray("\0\0\0\1Q", 5)},
        {{.command = Command::Lookup, .mode = 3, .key = 2, .text = "中文 a&b"},
         QByteArray("\0\0\0\x0dL\x03\x02", 7) + QByteArray("中文 a&b")},
        {{.command = Command::Lookup, .key = 0, .text = ""}, QByteArray("\0\0\0\3L\xff\0", 7)},
        // Started by a launcher: its startup ID ahead of the request.
        {{.command = Command::Show, .startupId = "kde-1_TIME42"},
         QByteArray("\0\0\0\x0fI\x0ckde-1_TIME42S", 19)},
        {{.command = Command::Lookup, .mode = 0, .key = 5, .text = "词", .startupId = "x y"},
         QByteArray("\0\0\0\x0bI\x03x yL\0\x05", 12) + QByteArray("词")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.toHex().toStdString());
        EXPECT_EQ(EncodeRequest(c.request).toHex(), c.frame.toHex());
        const std::optional<Request> back = DecodeRequest(Payload(c.frame));
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == c.request);
    }
}

TEST(InstanceMessage, MalformedRequestsAreRefused) {
    const QByteArray tooLong = QByteArray("L\x00\x01", 3) + QByteArray(kMaxTextBytes + 1, 'a');
    const QByteArray cases[] = {
        QByteArray(),                        // empty
        QByteArray("X"),                     // unknown letter
        QByteArray("S!"),                    // bytes after a show
        QByteArray("L\x01", 2),              // lookup without its key
        QByteArray("L\x05\x01word", 7),      // mode 5
        QByteArray("L\x00\x0dword", 7),      // key F13
        QByteArray("L\x00\x01\xe4\xb8", 5),  // text cut inside a character
        QByteArray("L\x00\x01\xff\xfe", 5),  // not UTF-8 at all
        tooLong,
        QByteArray("I"),                  // a startup ID's mark alone
        QByteArray("I\x05xyS", 5),        // an ID longer than what follows
        QByteArray("I\x02xy", 4),         // an ID and no request
        QByteArray("I\x00S", 3),          // an empty ID
        QByteArray("I\x02z\nS", 5),       // a control character in the ID
        QByteArray("I\x02\xe4\xb8S", 5),  // an ID cut inside a character
        QByteArray("I\x01zI\x01yS", 7),   // two IDs
        QByteArray("I\x01z") + tooLong,   // the text over its cap behind an ID
    };
    for (const QByteArray& payload : cases)
        EXPECT_FALSE(DecodeRequest(payload).has_value()) << payload.left(16).toHex().toStdString();
}

TEST(InstanceMessage, TextIsCutAtTheCapNeverInsideACharacter) {
    const struct {
        QString text;
        qsizetype kept;  // UTF-16 code units
    } cases[] = {
        {QString(kMaxTextBytes, u'a'), kMaxTextBytes},
        {QString(kMaxTextBytes + 5, u'a'), kMaxTextBytes},
        // 87 381 Chinese characters are 262 143 bytes: one byte short of a whole further one.
        {QString(90000, u'中'), 87381},
        // One ASCII byte, then pairs of four bytes: 65 535 pairs fit in 262 141 bytes.
        {QStringLiteral("a") + QString::fromUcs4(U"😀").repeated(70000), 1 + 2 * 65535},
    };
    for (const auto& c : cases) {
        const QString cut = CapText(c.text);
        EXPECT_EQ(cut.size(), c.kept);
        EXPECT_LE(cut.toUtf8().size(), kMaxTextBytes);
        EXPECT_TRUE(
            DecodeRequest(Payload(EncodeRequest({.command = Command::Lookup, .text = c.text})))
                .has_value());
    }
}

// An ID that could not go on into an X message, or too long for its length byte, stays behind;
// the request still goes.
TEST(InstanceMessage, AStartupIdThatCannotBeCarriedIsLeftOut) {
    const QByteArray cases[] = {QByteArray(kMaxStartupIdBytes + 1, 'a'), QByteArray("a\tb"),
                                QByteArray("\xff")};
    for (const QByteArray& id : cases) {
        const std::optional<Request> back =
            DecodeRequest(Payload(EncodeRequest({.command = Command::Toggle, .startupId = id})));
        ASSERT_TRUE(back.has_value()) << id.left(16).toHex().toStdString();
        EXPECT_EQ(back->command, Command::Toggle);
        EXPECT_TRUE(back->startupId.isEmpty());
    }
    const QByteArray longest(kMaxStartupIdBytes, 'a');
    EXPECT_EQ(DecodeRequest(Payload(EncodeRequest({.startupId = longest})))->startupId, longest);
}

TEST(InstanceMessage, FramesArriveInPiecesAndNothingBeyondOneIsKept) {
    const QByteArray frame =
        EncodeRequest({.command = Command::Lookup, .mode = 0, .key = 5, .text = "词"});
    FrameReader reader(kMaxRequestBytes);
    for (int i = 0; i + 1 < frame.size(); ++i)
        ASSERT_EQ(reader.Append(frame.mid(i, 1)), FrameReader::State::Incomplete) << i;
    EXPECT_EQ(reader.Append(frame.right(1) + QByteArray("garbage after")),
              FrameReader::State::Complete);
    EXPECT_EQ(reader.Payload().toHex(), QByteArray("L\x00\x05词", 3 + 3).toHex());

    FrameReader oversized(kMaxRequestBytes);
    EXPECT_EQ(oversized.Append(QByteArray("\x7f\xff\xff\xff", 4)), FrameReader::State::Oversized);
    // The longest startup ID and the longest text: 2 + 255 + 3 + 262 144 bytes.
    FrameReader justFits(kMaxRequestBytes);
    EXPECT_EQ(justFits.Append(QByteArray("\x00\x04\x01\x04", 4)), FrameReader::State::Incomplete);
    FrameReader oneMore(kMaxRequestBytes);
    EXPECT_EQ(oneMore.Append(QByteArray("\x00\x04\x01\x05", 4)), FrameReader::State::Oversized);
}

TEST(InstanceMessage, Answers) {
    EXPECT_EQ(EncodeAnswer({0, ""}).toHex(), QByteArray("\0\0\0\1\0", 5).toHex());
    const std::optional<Answer> bad = DecodeAnswer(Payload(EncodeAnswer({2, "模式 1 没有"})));
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(bad->status, 2);
    EXPECT_EQ(bad->message.toStdString(), "模式 1 没有");
    EXPECT_FALSE(DecodeAnswer(QByteArray()).has_value());
}

TEST(PlatformChoice, XcbWhereAnXServerAnswersElseWaylandUnlessTheUserChose) {
    const struct {
        SessionEnvironment env;
        const char* expected;
    } cases[] = {
        {{true, true, ""}, "xcb"},  // a Wayland session with XWayland
        {{true, false, ""}, "xcb"},        {{false, true, ""}, "wayland"},  // no X server
        {{true, true, "wayland"}, ""},                                      // the user's choice
        {{false, false, "offscreen"}, ""},                                  // the user's choice
        {{false, false, ""}, ""},  // nothing answers: the display check says so
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreferredPlatform(c.env).toStdString(), c.expected)
            << c.env.xServer << "|" << c.env.compositor << "|" << c.env.qpaPlatform.toStdString();
}

}  // namespace
}  // namespace tavrin::cli
