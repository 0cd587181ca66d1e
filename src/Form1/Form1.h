#pragma once
// The main window: its controls, the state its handlers share, and the handlers themselves.
// Handlers read control properties afresh each time and share state only through the members
// below and the program-level record Module1.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Toolkit.h"
#include "tray/MainWindowProc.h"
#include "tray/Module1.h"
#include "tray/TrayWindow.h"

namespace tavrin {

class Form1 {
public:
    Form1(platform::Toolkit& toolkit, Module1& module1);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Loads the window (start-up) and shows it.
    void Show() { Me.Show(); }

    // The public operation of the window.
    static std::string UTF8EncodeURI(std::u16string_view szInput);

    // Dispatchers of the four button rows; the caller brings EncodedQuery up to date first.
    void OpenDictionarySite(std::int16_t SiteIndex);
    void OpenTranslationSite(std::int16_t SiteIndex);
    void OpenSearchSite(std::int16_t SiteIndex);
    void OpenLiteratureSite(std::int16_t SiteIndex);
    // Drops always-on-top and opens the chat link in the tiny pane.
    void OpenContactChat();
    // Adds the tray icon unless the desktop took it already; a desktop without a notification
    // area takes none.
    void AddTrayIcon();

    // Event handlers.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void Combo1_Click();
    void Command1_Click(std::int16_t Index);
    void Command2_Click(std::int16_t Index);
    void Command3_Click(std::int16_t Index);
    void Command4_Click(std::int16_t Index);
    void Text1_Change();
    void Text1_Click();
    void Text1_DblClick();
    void Text1_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void Text1_KeyPress(char16_t& KeyAscii);
    void WebBrowser1_GotFocus();
    void mnuExit_Click();

    platform::Toolkit& toolkit;
    platform::User32& user32;
    platform::Shell32& shell32;
    Module1& module1;

private:
    std::unique_ptr<platform::Form> form_;

public:
    platform::Form& Me;
    platform::TextBox& Text1;
    platform::ComboBox& Combo1;
    platform::CommandButton& Command0;
    platform::ButtonArray& Command1;
    platform::ButtonArray& Command2;
    platform::ButtonArray& Command3;
    platform::ButtonArray& Command4;
    platform::WebBrowser& WebBrowser1;
    platform::WebBrowser& WebBrowser2;
    platform::WebBrowser& WebBrowser4;
    platform::Menu& mnuTray;
    platform::MenuItem& mnuShow;
    platform::MenuItem& zhiding;
    platform::MenuItem& connect;
    platform::MenuItem& mnuSwp;
    platform::MenuItem& mnuExit;

    // Window-level state, empty or zero until start-up.
    std::string EncodedQuery;
    std::int16_t OnTopState = 0;
    std::int16_t RefocusPending = 0;
    platform::NOTIFYICONDATAW TrayIconData;
    // The desktop took the tray icon, at start-up or when its notification area came up later:
    // only then can a window hidden to the tray come back through it.
    bool TrayIconAdded = false;

    // What the tray layer acts on, and the procedure it puts in front of the window's own.
    TrayWindow trayWindow{Me,
                          user32,
                          mnuTray,
                          mnuShow,
                          zhiding,
                          OnTopState,
                          [this] { OpenContactChat(); },
                          [this] { AddTrayIcon(); }};
    MainWindowProc mainWindowProc{trayWindow, module1};

private:
    // Encodes the input box's text into EncodedQuery.
    void EncodeInput();
    void ClickSite(std::int16_t mode, std::int16_t Index);
    void OpenSite(std::int16_t mode, std::int16_t SiteIndex);
    void SelectAllAndFocus();
    void WireEvents();
};

}  // namespace tavrin
