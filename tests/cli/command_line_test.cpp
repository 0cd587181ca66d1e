// What each command line asks for, and the bad uses that end with status 2 and a message.
#include <gtest/gtest.h>

#include <QStringList>

#include "cli/CommandLine.h"

namespace tavrin::cli {
namespace {

using Command = Request::Command;
using Source = Request::Source;

// The cases list only what follows the program name, which goes in front here as the first element
// ParseCommandLine receives. The list is taken by value, so prepending changes a copy and leaves
// the shared test parameter as it was.
CommandLine Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("tavrin"));
    return ParseCommandLine(arguments);
}

// One accepted command line. Fields that `expected` doesn't name keep Request's defaults, so
// comparing them also checks that an option not given leaves its field alone. `name` becomes the
// end of the test's name, so it must be unique in the list and hold no spaces or punctuation.
struct RunCase {
    const char* name;
    QStringList arguments;
    Request expected;
};

class CommandLineRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(CommandLineRuns, AsksForThisRequest) {
    const CommandLine line = Parse(GetParam().arguments);
    // Stops here on any other outcome, since comparing the request would then only add noise; the
    // parser's own message is printed instead.
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.output.toStdString();
    const Request& r = line.request;
    const Request& e = GetParam().expected;
    EXPECT_EQ(r.command, e.command);
    EXPECT_EQ(r.source, e.source);
    EXPECT_EQ(r.mode, e.mode);
    EXPECT_EQ(r.key, e.key);
    EXPECT_EQ(r.text.toStdU16String(), e.text.toStdU16String());
}

// Blanks are collapsed across arguments as well as inside them: "  a  b\n" and "\tc\r\nd " give "a
// b c d". If nothing is left the request is a plain Show, and even a valid mode 3 with F2 is
// dropped from it. Keys are numbered 0 for Enter and 1 to 12 for F1 to F12, in either letter case.
// A selection or clipboard source needs no text on the command line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRuns,
    ::testing::Values(
        RunCase{"Alone", {}, {.command = Command::Show}},
        RunCase{"WordsJoinedBySingleSpaces",
                {"中文", "a&b", "c"},
                {.command = Command::Lookup, .text = "中文 a&b c"}},
        RunCase{"BlanksAndLineBreaksBecomeSingleSpaces",
                {"  a  b\n", "\tc\r\nd "},
                {.command = Command::Lookup, .text = "a b c d"}},
        RunCase{"BlankTextOnlyShowsTheWindow", {" \n\t"}, {.command = Command::Show}},
        RunCase{"BlankTextWithModeAndKeyOnlyShowsTheWindow",
                {"--mode", "3", "--site", "F2", " ", ""},
                {.command = Command::Show}},
        RunCase{"ModeAndFunctionKey",
                {"--mode", "3", "--site", "F2", "中文 a&b"},
                {.command = Command::Lookup, .mode = 3, .key = 2, .text = "中文 a&b"}},
        RunCase{"ShortOptionsAndLowerCaseKey",
                {"-m", "4", "-s", "f11", "x"},
                {.command = Command::Lookup, .mode = 4, .key = 11, .text = "x"}},
        RunCase{"ModeByItsName",
                {"--mode=搜索引擎", "x"},
                {.command = Command::Lookup, .mode = 3, .text = "x"}},
        RunCase{"EnterByName",
                {"--mode", "2", "--site", "ENTER", "example.org"},
                {.command = Command::Lookup, .mode = 2, .key = 0, .text = "example.org"}},
        RunCase{"KeyWithoutModeIsCheckedByTheWindow",
                {"--site", "F12", "x"},
                {.command = Command::Lookup, .key = 12, .text = "x"}},
        RunCase{"TextAfterDoubleDashMayLookLikeAnOption",
                {"--", "--mode"},
                {.command = Command::Lookup, .text = "--mode"}},
        RunCase{"Selection",
                {"--selection"},
                {.command = Command::Lookup, .source = Source::Selection}},
        RunCase{"ClipboardWithMode",
                {"--clipboard", "--mode", "0", "--site", "F5"},
                {.command = Command::Lookup, .source = Source::Clipboard, .mode = 0, .key = 5}},
        RunCase{"Toggle", {"--toggle"}, {.command = Command::Toggle}},
        RunCase{"Quit", {"--quit"}, {.command = Command::Quit}}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused command line; `message` needs to be only the part that tells this refusal from the
// others.
struct BadCase {
    const char* name;
    QStringList arguments;
    const char* message;  // a part of the message
};

class CommandLineBadUse : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBadUse, EndsWithAMessage) {
    const CommandLine line = Parse(GetParam().arguments);
    EXPECT_EQ(line.outcome, CommandLine::Outcome::BadUse);
    EXPECT_TRUE(line.output.contains(QString::fromUtf8(GetParam().message)))
        << line.output.toStdString();
    // Whatever the refusal, the message opens with the program's name and a full-width colon.
    EXPECT_TRUE(line.output.startsWith(QStringLiteral("tavrin："))) << line.output.toStdString();
}

// Modes run from 0 to 4, so 5 and -1 are the nearest misses, and "-1" is read as the value of
// --mode rather than as an option. F0 is refused although key 0 exists, because that number
// belongs to Enter. A key must also exist in the named mode: mode 1 stops at F9, mode 2 has Enter
// alone and mode 4 stops at F11. That check comes before blank text turns into a plain Show, so
// mode 1 with F12 and " " is still an error. Leaving the text out altogether is an error too,
// unlike giving a blank one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBadUse,
    ::testing::Values(
        BadCase{"UnknownLongOption", {"--bogus"}, "未知选项 --bogus"},
        BadCase{"UnknownShortOption", {"-x", "word"}, "未知选项 -x"},
        BadCase{"ModeWithoutValue", {"--mode"}, "缺少选项的值"},
        BadCase{"ModeAboveRange", {"--mode", "5", "x"}, "没有模式“5”"},
        BadCase{"ModeBelowRange", {"--mode", "-1", "x"}, "没有模式“-1”"},
        BadCase{"ModeUnknownName", {"--mode", "字典", "x"}, "没有模式“字典”"},
        BadCase{"KeyF13", {"--site", "F13", "x"}, "没有按键“F13”"},
        BadCase{"KeyF0", {"--site", "F0", "x"}, "没有按键“F0”"},
        BadCase{"KeyWithLeadingZero", {"--site", "F01", "x"}, "没有按键“F01”"},
        BadCase{"TranslationHasNoF10",
                {"--mode", "1", "--site", "F10", "x"},
                "模式 1（在线翻译）没有 F10 的网站"},
        BadCase{"WebBrowsingHasNoFunctionKeys",
                {"--mode", "2", "--site", "F1", "x"},
                "模式 2（网页浏览）没有 F1 的网站"},
        BadCase{"LiteratureHasNoF12", {"--mode", "4", "--site", "F12", "x"}, "没有 F12 的网站"},
        BadCase{"BlankTextForAKeyTheModeLacks",
                {"--mode", "1", "--site", "F12", " "},
                "模式 1（在线翻译）没有 F12 的网站"},
        BadCase{"ModeTwice", {"--mode", "1", "--mode", "2", "x"}, "--mode 只能给一次"},
        BadCase{"TextAndSelection", {"--selection", "x"}, "只能选一个"},
        BadCase{"SelectionAndClipboard", {"--selection", "--clipboard"}, "只能选一个"},
        BadCase{"ToggleWithMode", {"--toggle", "--mode", "1"}, "不能与 --mode"},
        BadCase{"ModeWithoutText", {"--mode", "3"}, "需要要查询的文字"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTexts, HelpAndVersionInTheUsualForm) {
    const CommandLine version = Parse({"--version"});
    EXPECT_EQ(version.outcome, CommandLine::Outcome::Version);
    // The whole output is compared, so the closing line break counts as well.
    EXPECT_EQ(version.output.toStdString(), "tavrin 1.2.52\n");

    for (const char* option : {"--help", "-h"}) {
        const CommandLine help = Parse({option});
        EXPECT_EQ(help.outcome, CommandLine::Outcome::Help);
        EXPECT_TRUE(help.output.startsWith(QStringLiteral("用法：tavrin [选项] [文字...]\n")));
        // Each entry is matched with its two leading spaces and a space after it, so a longer
        // option that merely begins the same way doesn't pass.
        for (const char* line :
             {"  -m, --mode N ", "  -s, --site KEY ", "  --selection ", "  --clipboard ",
              "  --toggle ", "  --quit ", "  -h, --help ", "  -v, --version "})
            EXPECT_TRUE(help.output.contains(QLatin1String(line))) << line;
    }
}

// The window checks a request against the mode it is in when the request names none.
TEST(CommandLineCheck, AKeyWithoutModeIsCheckedAgainstTheWindowsMode) {
    // Names no mode, so the second argument of CheckRequest, the window's current mode, decides
    // whether F12 has a site.
    const Request f12{.command = Command::Lookup, .key = 12, .text = "x"};
    // An empty result means the request is accepted; modes 0 and 3 both have a site on F12.
    EXPECT_EQ(CheckRequest(f12, 0).toStdString(), "");
    EXPECT_EQ(CheckRequest(f12, 3).toStdString(), "");
    EXPECT_EQ(CheckRequest(f12, 1).toStdString(), "模式 1（在线翻译）没有 F12 的网站");
    // With -1 the window has no mode selected, so there is nothing to look the key up in and the
    // user is told to give --mode.
    EXPECT_EQ(CheckRequest(f12, -1).toStdString(), "窗口现在没有选中模式，请用 --mode 指定");
    // A toggle opens no site, so it passes even when no mode is selected.
    EXPECT_EQ(CheckRequest({.command = Command::Toggle}, -1).toStdString(), "");
}

}  // namespace
}  // namespace tavrin::cli
