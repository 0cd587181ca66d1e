/*
 * Turns the arguments of a start into one CommandLine: a request to run, a text to print, or a
 * refusal with its message. One option table feeds both the parser and the help text, so the two
 * cannot drift apart. Parsing goes from syntax to help and version, then to conflicts between
 * options, then to the values of mode and site, and the first problem found ends it. CheckRequest
 * is shared with the running window, which applies it with its own current mode when a request
 * arrives.
 */
#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <array>

#include "cli/SiteKeys.h"
#include "query/Version.h"

namespace tavrin::cli {
namespace {

// The first two fields are read as Latin-1 and must stay ASCII; the help text is decoded as UTF-8.
struct OptionText {
    const char* names;  // comma-separated, short first
    const char* value;  // empty: a switch
    const char* help;
};

// Help lines, in the order shown; the parser takes its options from the same table.
constexpr std::array kOptions{
    OptionText{
        "m,mode", "N",
        "切换到模式 N：0 到 4，或模式的名称（单词查询、在线翻译、网页浏览、搜索引擎、文献检索）"},
    OptionText{"s,site", "KEY",
               "打开该模式下的网站：F1 到 F12 为对应功能键的网站，enter（默认）为回车键的默认网站"},
    OptionText{"selection", "", "查询选中的文字（主选区）；没有选中文字时只显示窗口"},
    OptionText{"clipboard", "", "查询剪贴板中的文字；剪贴板为空时只显示窗口"},
    OptionText{"toggle", "", "显示或隐藏窗口，与左键单击托盘图标相同"},
    OptionText{"quit", "", "退出正在运行的 Tavrin，与托盘菜单的“退出”相同"},
    OptionText{"h,help", "", "显示本帮助并退出"},
    OptionText{"v,version", "", "显示版本信息并退出"},
};

QString HelpText() {
    QString text = QStringLiteral(
        "用法：tavrin [选项] [文字...]\n"
        "Tavrin：一个输入框查询英文词典、在线翻译、搜索引擎和文献数据库。\n"
        "已有 Tavrin 在运行时，请求交给它处理，不会再打开第二个窗口。\n"
        "不带参数：启动 Tavrin，或显示并激活已运行的窗口。\n"
        "带文字：把文字填入输入框（多个词以空格连接），按 --mode 和 --site 打开网站。\n\n"
        "选项：\n");
    for (const OptionText& o : kOptions) {
        QStringList names;
        // The length of a name decides its dashes, so "m,mode" with the value N becomes "-m,
        // --mode N".
        for (const QString& name : QString::fromLatin1(o.names).split(u','))
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = names.join(QStringLiteral(", "));
        if (*o.value) left += u' ' + QString::fromLatin1(o.value);
        // The negative width pads on the right to 22 characters: "-m, --mode N" has 12 and gets
        // ten spaces. A longer left column is not cut, it only pushes its help text to the right.
        text += QStringLiteral("  %1%2\n").arg(left, -22).arg(QString::fromUtf8(o.help));
    }
    text += QStringLiteral(
        "\n参数：\n"
        "  文字                  要查询的文字\n\n"
        "例如：tavrin --mode 3 --site F2 天气预报\n"
        "      tavrin --selection     （可在桌面设置中绑定到快捷键）\n");
    return text;
}

CommandLine BadUse(const QString& why) {
    return {.outcome = CommandLine::Outcome::BadUse,
            .output = QStringLiteral("tavrin：%1\n请运行 tavrin --help 查看用法。\n").arg(why)};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Makes -help mean --help; by default Qt would read it as the separate switches -h, -e, -l and
    // -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // An empty value field must produce an option without a value name, since that is how Qt tells
    // a switch from an option that takes the next argument.
    for (const OptionText& o : kOptions)
        parser.addOption(*o.value ? QCommandLineOption(QString::fromLatin1(o.names).split(u','),
                                                       QString(), QString::fromLatin1(o.value))
                                  : QCommandLineOption(QString::fromLatin1(o.names).split(u',')));
    // parse() reports failure to the caller, where process() would print its own message and exit.
    // When no unknown name is listed, the failure is about an option's value.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return BadUse(
            unknown.isEmpty()
                ? QStringLiteral("缺少选项的值（%1）").arg(parser.errorText())
                : QStringLiteral("未知选项 %1%2")
                      .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                           unknown.first()));
    }
    // Help and version are answered before any conflict or value is checked, so "--help --mode 9"
    // still prints the help. An unknown option beside --help has already been refused above.
    if (parser.isSet(QStringLiteral("help")))
        return {.outcome = CommandLine::Outcome::Help, .output = HelpText()};
    if (parser.isSet(QStringLiteral("version")))
        return {.outcome = CommandLine::Outcome::Version,
                .output = QStringLiteral("tavrin %1\n").arg(QLatin1String(query::kVersion))};

    // value() returns just the last of several values, so without this check an earlier --mode or
    // --site would be dropped silently.
    for (const char* name : {"mode", "site"})
        if (parser.values(QLatin1String(name)).size() > 1)
            return BadUse(QStringLiteral("--%1 只能给一次").arg(name));

    Request request;
    // Words given separately become one text: the arguments good and morning give "good morning".
    // A lone empty argument gives an empty text and counts as no text at all.
    const QString text = parser.positionalArguments().join(u' ');
    const bool selection = parser.isSet(QStringLiteral("selection"));
    const bool clipboard = parser.isSet(QStringLiteral("clipboard"));
    const bool toggle = parser.isSet(QStringLiteral("toggle"));
    const bool quit = parser.isSet(QStringLiteral("quit"));
    const bool hasMode = parser.isSet(QStringLiteral("mode"));
    const bool hasSite = parser.isSet(QStringLiteral("site"));

    // Each source of text and each window command adds one to the sum, so --toggle with a word
    // makes 2 and is refused. The branches below rely on at most one of them being set.
    if (int(selection) + int(clipboard) + int(toggle) + int(quit) + int(!text.isEmpty()) > 1)
        return BadUse(
            QStringLiteral("文字、--selection、--clipboard、--toggle 和 --quit 只能选一个"));
    if ((toggle || quit) && (hasMode || hasSite))
        return BadUse(QStringLiteral("--toggle 和 --quit 不能与 --mode 或 --site 一起使用"));

    if (hasMode) {
        const QString name = parser.value(QStringLiteral("mode"));
        request.mode = ModeByName(name);
        if (!request.mode)
            return BadUse(QStringLiteral("没有模式“%1”；可用的模式：%2").arg(name, ModeNames()));
    }
    if (hasSite) {
        const QString name = parser.value(QStringLiteral("site"));
        const std::optional<int> key = KeyByName(name);
        if (!key) return BadUse(QStringLiteral("没有按键“%1”；可用 F1 到 F12 或 enter").arg(name));
        request.key = *key;
    }

    // With none of these given, no branch runs and the command keeps the default that Request
    // sets.
    if (toggle) {
        request.command = Request::Command::Toggle;
    } else if (quit) {
        request.command = Request::Command::Quit;
    } else if (selection || clipboard || !text.isEmpty()) {
        request.command = Request::Command::Lookup;
        request.source = selection   ? Request::Source::Selection
                         : clipboard ? Request::Source::Clipboard
                                     : Request::Source::Arguments;
        // Empty for --selection and --clipboard, because parsing reads neither; the source field
        // records where the text has to come from.
        request.text = text;
    } else if (hasMode || hasSite) {
        return BadUse(
            QStringLiteral("--mode 和 --site 需要要查询的文字（或 --selection、--clipboard）"));
    }

    // A key can be checked against a mode only if the command line names one. Otherwise the mode
    // is the window's, and the check has to wait until the request reaches it.
    if (request.mode) {
        if (const QString why = CheckRequest(request, *request.mode); !why.isEmpty())
            return BadUse(why);
    }
    return {.outcome = CommandLine::Outcome::Run, .request = AsTyped(request)};
}

QString CheckRequest(const Request& request, int currentMode) {
    if (request.command != Request::Command::Lookup) return {};
    // Must come before the site check, so that KeyOpensSite and ModeName get a mode from 0 to
    // kModeCount - 1.
    if (LacksMode(request, currentMode))
        return QStringLiteral("窗口现在没有选中模式，请用 --mode 指定");
    const int mode = request.mode.value_or(currentMode);
    if (!KeyOpensSite(mode, request.key))
        return QStringLiteral("模式 %1（%2）没有 F%3 的网站")
            .arg(mode)
            .arg(ModeName(mode))
            .arg(request.key);
    return {};
}

// The window's mode list shows no entry once its field was typed into.
bool LacksMode(const Request& request, int currentMode) {
    // The request's own mode wins over the window's, so a window with no selection (-1) does not
    // stand in the way of a request that names mode 3.
    const int mode = request.mode.value_or(currentMode);
    return request.command == Request::Command::Lookup && (mode < 0 || mode >= kModeCount);
}

}  // namespace tavrin::cli
