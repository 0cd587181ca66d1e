#include "platform/qt/PaneAddress.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tavrin::platform::qt {
namespace {

// Schemes the component shows itself; every other one goes to an outside program. Not ftp:
// Chromium dropped FTP, and left to itself the component hands ftp: addresses to xdg-open.
constexpr std::string_view kComponentSchemes[] = {
    "http",   "https",        "file",        "data",       "about",      "blob", "qrc",
    "chrome", "chrome-error", "view-source", "filesystem", "javascript", "ws",   "wss",
};

// The browser's own pages. A typed chrome-error: address is not even shown: the component hands
// it to xdg-open.
constexpr std::string_view kBrowserInternalSchemes[] = {"chrome", "chrome-error"};

constexpr std::string_view kNewWindowSchemes[] = {"http", "https"};
// The menu's 查看页面源代码 asks for a new window of the page's source; shown as text, it runs
// nothing.
constexpr std::string_view kSourceSchemes[] = {"view-source"};

bool SchemeIn(const QUrl& url, const auto& table) {
    const QByteArray scheme = url.scheme().toLower().toLatin1();
    const std::string_view s(scheme.constData(), static_cast<std::size_t>(scheme.size()));
    return std::find(std::begin(table), std::end(table), s) != std::end(table);
}

struct RefusalText {
    Refusal refusal;
    const char16_t* why;
};

constexpr RefusalText kRefusalTexts[] = {
    {Refusal::NotAnAddress, u"这不是一个可以打开的网址。"},
    {Refusal::TooLong, u"这个网址太长：浏览器只能打开不超过 2097152 个字符的网址。"},
    {Refusal::BrowserInternal,
     u"这是浏览器的内部地址（其中有些会使程序崩溃或卡死），不能在这里打开。"},
};

// The page quotes at most this much of the address: a 2 MB address would not fit in the page.
constexpr qsizetype kQuotedLength = 300;

QString Quoted(const QString& address) {
    QString shown = address.left(kQuotedLength);
    if (address.size() > kQuotedLength) shown += QChar(0x2026);
    return shown.toHtmlEscaped();
}

// topMargin leaves room for a bar the pane lays over the page's top edge.
QString Page(const QString& why, const QString& address, int topMargin = 24,
             const QString& title = QStringLiteral("无法打开")) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%4</title></head>"
               "<body style=\"font-family: sans-serif; margin: %3px 24px 24px\"><p>%1</p>"
               "<p>地址：<span style=\"word-break: break-all\">%2</span></p></body></html>")
        .arg(why, Quoted(address), QString::number(topMargin), title.toHtmlEscaped());
}

}  // namespace

bool OpensAnOutsideProgram(const QUrl& url) {
    return url.isValid() && !url.scheme().isEmpty() && !SchemeIn(url, kComponentSchemes);
}

Refusal RefusalOf(const QUrl& url) {
    if (!url.isValid() || url.isEmpty()) return Refusal::NotAnAddress;
    if (url.toEncoded().size() > kMaxAddressLength) return Refusal::TooLong;
    if (SchemeIn(url, kBrowserInternalSchemes)) return Refusal::BrowserInternal;
    return Refusal::None;
}

bool MayOpenAsNewWindow(const QUrl& url) {
    if (!url.isValid()) return false;
    if (SchemeIn(url, kSourceSchemes)) {
        const QUrl shown(url.toString(QUrl::FullyEncoded).mid(url.scheme().size() + 1),
                         QUrl::StrictMode);
        return shown.isValid() && SchemeIn(shown, kNewWindowSchemes);
    }
    return SchemeIn(url, kNewWindowSchemes);
}

QString RefusalPage(Refusal refusal, const QString& address) {
    for (const RefusalText& t : kRefusalTexts)
        if (t.refusal == refusal) return Page(QString::fromUtf16(t.why), address);
    return QString();
}

QString StoppedPage(const QString& address) {
    return Page(QStringLiteral("这个网页长时间没有响应，已被停止。再查询一次会重新打开它。"),
                address, 24, QStringLiteral("没有响应"));
}

QString OutsideProgramPage(const QString& address) {
    return Page(QStringLiteral("这个网址要由外部程序打开；是否打开，请在上方的提示条中选择。"),
                address, 72);
}

}  // namespace tavrin::platform::qt
