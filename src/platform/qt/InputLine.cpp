#include "platform/qt/InputLine.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "platform/qt/FocusFrame.h"
#include "platform/qt/KeyMapping.h"

namespace tavrin::platform::qt {

InputLine::InputLine(TextBox::Events& events, QWidget* parent)
    : QLineEdit(parent), events_(events) {
    setMaxLength(kLongestText);
    setCursor(Qt::ArrowCursor);
    // Raised when a paste, a drop, a commit or a key brought more than fits: the rest is gone,
    // and the user is told so below the box.
    connect(this, &QLineEdit::inputRejected, this, [this] { TellTextCut(); });
}

void InputLine::TellTextCut() {
    QToolTip::showText(mapToGlobal(QPoint(0, height())), QString::fromUtf16(kTextCut), this);
}

// What of `incoming` fits in place of the selection. A text that comes in one event is cut here,
// once, before each of its code units is pressed: the line edit would lay the line out again
// for every unit it then refuses.
QString InputLine::Fitting(const QString& incoming) {
    const qsizetype room = kLongestText - text().size() + selectedText().size();
    if (incoming.size() <= room) return incoming;
    TellTextCut();
    return incoming.left(std::max<qsizetype>(room, 0));
}

// What the clipboard holds is cut before the line edit sees it: the line edit takes time for all
// it is handed, also for what it then refuses (about a second for a megabyte).
void InputLine::Paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    insert(Fitting(QGuiApplication::clipboard()->text(mode)));
}

// The standard menu, its Paste through Paste above.
void InputLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QString InputLine::Press(const QString& characters) {
    QString kept;
    for (QChar c : characters) {
        char16_t keyAscii = c.unicode();
        Raise(events_.KeyPress, keyAscii);
        if (keyAscii != 0) kept += QChar(keyAscii);
    }
    return kept;
}

namespace {

// Keys that open a site: while a composition is under way they are the input method's, which
// may use them to pick or commit; the box's text is not yet what the user means to look up.
bool LeftToInputMethod(int key) {
    return (key >= Qt::Key_F1 && key <= Qt::Key_F12) || key == Qt::Key_Return ||
           key == Qt::Key_Enter;
}

}  // namespace

void InputLine::keyPressEvent(QKeyEvent* event) {
    if (composing_ && LeftToInputMethod(event->key())) {
        event->accept();
        return;
    }
    Raise(events_.KeyDown, VirtualKeyCode(event->key(), event->modifiers(), event->text()),
          ShiftMask(event->modifiers()));
    if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QString typed = KeyCharacters(event->key(), event->text());
    // One key is always pressed (Enter opens a site in a full box too); a key that brings a
    // whole text (a layout's or a compose sequence's) is cut to what fits.
    if (typed.size() > 1) typed = Fitting(typed);
    if (typed.isEmpty()) {
        PassOn(event);
        return;
    }
    const QString kept = Press(typed);
    if (kept.isEmpty()) {
        // Swallowed: the line edit never sees the key, so nothing is inserted and nothing rings.
        event->accept();
        return;
    }
    if (kept == typed) {
        PassOn(event);
        return;
    }
    // The handler typed other characters instead: the line edit inserts those.
    QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, event->modifiers() & Qt::ShiftModifier,
                       kept, event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&replaced);
}

// The line edit types a key's text unless Ctrl (with or without Shift) is all that is held: with
// the keypad's modifier too it would type Ctrl+keypad plus, minus and 0, which zoom the pane
// (BrowserControls). Seen without it, such keys type nothing, as Ctrl+digits do, and a key the
// line edit leaves alone goes on to the window.
void InputLine::PassOn(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || !(event->modifiers() & Qt::KeypadModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::KeypadModifier,
                    event->nativeScanCode(), event->nativeVirtualKey(), event->nativeModifiers(),
                    event->text(), event->isAutoRepeat(), static_cast<quint16>(event->count()),
                    event->device());
    QLineEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
}

// A committed string is typing: each code unit goes through KeyPress like a typed character and
// is inserted before the next one is pressed, unless swallowed. Text still being composed
// (preedit) is no typing yet and raises nothing.
void InputLine::inputMethodEvent(QInputMethodEvent* event) {
    composing_ = !event->preeditString().isEmpty();
    const QString commit = Fitting(event->commitString());
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    bool first = true;  // what the input method replaces goes with the first character
    for (QChar c : commit) {
        char16_t keyAscii = c.unicode();
        Raise(events_.KeyPress, keyAscii);
        if (keyAscii == 0) continue;
        QInputMethodEvent typed;
        typed.setCommitString(QString(QChar(keyAscii)), first ? event->replacementStart() : 0,
                              first ? event->replacementLength() : 0);
        first = false;
        QLineEdit::inputMethodEvent(&typed);
    }
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
}

void InputLine::mousePressEvent(QMouseEvent* event) {
    // A press begins a new click, whatever became of the last double click's release.
    releaseEndsDoubleClick_ = false;
    QLineEdit::mousePressEvent(event);
}

// Click comes once the line edit has placed the caret (or ended a drag), so the handler's
// selection is the one that stays.
void InputLine::mouseReleaseEvent(QMouseEvent* event) {
    // X11's middle-button paste of the selection, as the line edit does it.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (std::exchange(releaseEndsDoubleClick_, false)) return;
    Raise(events_.Click);
}

// DblClick comes after the line edit selected the word, so the handler's caret wins.
void InputLine::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    releaseEndsDoubleClick_ = true;
    Raise(events_.DblClick);
}

// A text box keeps its selection while another control has the focus (QLineEdit drops it), so
// that a prompt selected at activation is still replaced by the first key when the focus comes
// back from a page that took it.
void InputLine::focusOutEvent(QFocusEvent* event) {
    // Leaving the box ends any composition (Qt commits or drops it).
    composing_ = false;
    const int start = selectionStart();
    const int length = selectionLength();
    const bool caretAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    if (start < 0 || length == 0 || hasSelectedText()) return;
    if (caretAtStart) {
        setSelection(start + length, -length);
    } else {
        setSelection(start, length);
    }
}

void InputLine::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    PaintFocusFrame(painter, rect());
}

}  // namespace tavrin::platform::qt
