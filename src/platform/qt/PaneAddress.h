#pragma once
// What a pane makes of an address before it loads it: the component's own schemes against those
// only an outside program opens, the addresses a pane refuses to load at all, and the addresses
// a page may open as a new window.
#include <QString>
#include <QUrl>

namespace tavrin::platform::qt {

// The longest address Chromium loads (its kMaxURLChars, 2 MiB, counted on the encoded form);
// a longer one is dropped without a word.
inline constexpr qsizetype kMaxAddressLength = 2 * 1024 * 1024;

// True for a scheme the component has no page for (mailto:, tel:, ssh:, vscode: ...): left to
// itself it would hand the address to xdg-open.
bool OpensAnOutsideProgram(const QUrl& url);

// Why a pane will not load an address the window asked for; None: it loads it.
enum class Refusal {
    None,
    NotAnAddress,     // empty, or nothing QUrl can read as an address
    TooLong,          // beyond kMaxAddressLength
    BrowserInternal,  // chrome:, chrome-error: — among them addresses that crash or hang it
};
Refusal RefusalOf(const QUrl& url);

// A page's window.open or target=_blank may open a web page, or the source of one (the menu's
// 查看页面源代码), nothing else: no data: document as the top page (Chromium refuses that to
// pages), none of the program's qrc: resources, no local file, no script.
bool MayOpenAsNewWindow(const QUrl& url);

// A short built-in page in Chinese saying why `address` is not shown; nothing in it is fetched.
QString RefusalPage(Refusal refusal, const QString& address);
// The page shown where the page at `address` stopped answering and its renderer was ended.
QString StoppedPage(const QString& address);
// The page shown while the pane asks whether an outside program may open `address`.
QString OutsideProgramPage(const QString& address);

}  // namespace tavrin::platform::qt
