#pragma once
// The ways a text reaches the input box other than key by key.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace tavrin::testing {

enum class Entry {
    Paste,         // the clipboard, Ctrl+V
    MiddleButton,  // X11's paste of the selection
    Key,           // one key event with the whole text, as a layout or compose sequence sends it
    Commit,        // an input method's committed string
};

inline void Enter(QLineEdit* box, Entry entry, const QString& text) {
    switch (entry) {
        case Entry::Paste:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            return;
        case Entry::MiddleButton:
            QApplication::clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton);
            return;
        case Entry::Key: {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
            QApplication::sendEvent(box, &release);
            return;
        }
        case Entry::Commit: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(box, &commit);
            return;
        }
    }
}

}  // namespace tavrin::testing
