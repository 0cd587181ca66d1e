#pragma once
// What a popup menu offers, and choosing an entry of it as a mouse click does.
#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTest>

namespace tavrin::testing {

// The entries' texts in order, "-" for a separator.
inline QStringList Entries(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

inline void Choose(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

}  // namespace tavrin::testing
