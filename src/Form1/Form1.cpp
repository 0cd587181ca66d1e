/*
 * Builds the window from its design, binds its controls by name and connects the toolkit's events
 * to the handlers. The constructor does this without showing anything; start-up work waits for the
 * Load event. The encoding and selection helpers here serve the click, key and activation
 * handlers, which share the encoded query as a member.
 */
#include "Form1/Form1.h"

#include "Form1/Form1Design.h"
#include "query/UTF8EncodeURI.h"
#include "tray/TrayMenu.h"

namespace tavrin {

// Members initialise in the order Form1.h declares them: form_ must precede Me, and Me the control
// references looked up through it.
Form1::Form1(platform::Toolkit& toolkit_, Module1& module1_)
    : toolkit(toolkit_),
      user32(toolkit_.user32()),
      shell32(toolkit_.shell32()),
      module1(module1_),
      form_(toolkit_.CreateForm(form1::Form1Design())),
      Me(*form_),
      Text1(Me.textBox("Text1")),
      Combo1(Me.comboBox("Combo1")),
      Command0(Me.button("Command0")),
      Command1(Me.buttons("Command1")),
      Command2(Me.buttons("Command2")),
      Command3(Me.buttons("Command3")),
      Command4(Me.buttons("Command4")),
      WebBrowser1(Me.browser("WebBrowser1")),
      WebBrowser2(Me.browser("WebBrowser2")),
      WebBrowser4(Me.browser("WebBrowser4")),
      mnuTray(Me.menu("mnuTray")),
      mnuShow(Me.menuItem("mnuShow")),
      zhiding(Me.menuItem("zhiding")),
      connect(Me.menuItem("connect")),
      mnuSwp(Me.menuItem("mnuSwp")),
      mnuExit(Me.menuItem("mnuExit")) {
    WireEvents();
}

// Whatever ends the program, the window is unloaded first, so no tray icon outlives it.
Form1::~Form1() { Me.Unload(); }

std::string Form1::UTF8EncodeURI(std::u16string_view szInput) {
    return query::UTF8EncodeURI(szInput);
}

void Form1::EncodeInput() { EncodedQuery = UTF8EncodeURI(Text1.Text()); }

void Form1::SelectAllAndFocus() {
    Text1.SetSelStart(0);
    // The length counts UTF-16 units, not characters: a character outside the basic plane counts
    // as two.
    Text1.SetSelLength(static_cast<std::int32_t>(Text1.Text().size()));
    Text1.SetFocus();
}

void Form1::WireEvents() {
    Me.events.Load = [this] { Form_Load(); };
    Me.events.Activate = [this] { Form_Activate(); };
    Me.events.Resize = [this] { Form_Resize(); };
    Me.events.Unload = [this] { Form_Unload(); };

    Text1.events.Change = [this] { Text1_Change(); };
    Text1.events.Click = [this] { Text1_Click(); };
    Text1.events.DblClick = [this] { Text1_DblClick(); };
    Text1.events.KeyDown = [this](std::int16_t KeyCode, std::int16_t Shift) {
        Text1_KeyDown(KeyCode, Shift);
    };
    // KeyAscii is passed by reference so that the handler can set it to zero and swallow Enter.
    Text1.events.KeyPress = [this](char16_t& KeyAscii) { Text1_KeyPress(KeyAscii); };
    Combo1.events.Click = [this] { Combo1_Click(); };
    WebBrowser1.events.GotFocus = [this] { WebBrowser1_GotFocus(); };

    using Handler = void (Form1::*)(std::int16_t);
    const std::pair<platform::ButtonArray*, Handler> rows[] = {
        {&Command1, &Form1::Command1_Click},
        {&Command2, &Form1::Command2_Click},
        {&Command3, &Form1::Command3_Click},
        {&Command4, &Form1::Command4_Click},
    };
    // The bounds include element 0, so the contact button is wired like the site buttons. Each
    // closure copies its handler and index; captured by reference, they would dangle once the loop
    // ended.
    for (auto [row, handler] : rows)
        for (std::int16_t i = row->LBound(); i <= row->UBound(); ++i)
            (*row)(i).events.Click = [this, handler, i] { (this->*handler)(i); };

    mnuShow.events.Click = [this] { mnuShow_Click(trayWindow, module1); };
    zhiding.events.Click = [this] { zhiding_Click(trayWindow); };
    connect.events.Click = [this] { connect_Click(trayWindow); };
    mnuExit.events.Click = [this] { mnuExit_Click(); };
}

}  // namespace tavrin
