#include "app/TrayMenuOnTheWindow.h"

#include <QObject>
#include <QWidget>

#include "Form1/Form1.h"

namespace tavrin {

// What the icon's right click sends the window: the window procedure opens the menu at the
// mouse, with the same entries and commands.
void OfferTrayMenuOnTheWindow(Form1& form1, QWidget* window) {
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, window, [&form1] {
        if (form1.TrayIconAdded) return;
        form1.user32.SendMessageA(form1.Me.hWnd(), form1.TrayIconData.uCallbackMessage,
                                  form1.TrayIconData.uID, platform::WM_RBUTTONUP);
    });
}

}  // namespace tavrin
