#pragma once
// Where the desktop has no notification area there is no tray icon to right-click: the tray
// menu then opens on a right click on the window itself (its grey background and the button
// strip), so that its commands stay within reach. With a tray icon the window keeps no menu.
class QWidget;

namespace tavrin {

class Form1;

// `window` is form1's top-level widget; both must outlive it.
void OfferTrayMenuOnTheWindow(Form1& form1, QWidget* window);

}  // namespace tavrin
