#include "platform/qt/QtPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <map>

namespace tavrin::platform::qt {

void RunPopupMenu(Menu& menu, MenuItem* defaultItem) {
    // Built afresh from the entries, so captions set since the last popup show. No parent: the
    // menu takes the desktop's colours, not the window's grey.
    QMenu popup;
    std::map<QAction*, MenuItem*> entries;
    for (MenuItem* item : menu.Entries()) {
        if (item->IsSeparator()) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(QString::fromStdU16String(item->Caption()));
        entries[action] = item;
        if (item == defaultItem) popup.setDefaultAction(action);
    }
    const auto chosen = entries.find(popup.exec(QCursor::pos()));
    if (chosen != entries.end()) Raise(chosen->second->events.Click);
}

}  // namespace tavrin::platform::qt
