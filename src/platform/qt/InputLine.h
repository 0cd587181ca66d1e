#pragma once
// The line edit behind a text box. It turns Qt's key, input-method and mouse events into the
// box's KeyDown, KeyPress, Click and DblClick, in the order and with the end states the window
// logic relies on (see platform/Controls.h).
#include <QClipboard>
#include <QLineEdit>

#include "platform/Controls.h"

namespace tavrin::platform::qt {

class InputLine final : public QLineEdit {
public:
    // The most the box holds, in UTF-16 code units. Qt's line edit lays the whole line out
    // again at every key and every caret blink: at this length a paste, a key or a blink takes
    // under 50 ms of the window's thread, at twice it a paste takes 100 ms (bench/long_text_bench).
    // Any text this long still makes an address the browser component loads: nine characters a
    // code unit at most once escaped, 900,000 of the 2,097,152 it takes.
    static constexpr int kLongestText = 100000;
    // Shown by the box when it had to drop what did not fit.
    static constexpr char16_t kTextCut[] = u"输入框最多容纳 100000 个字符，多出的部分已舍去";

    InputLine(TextBox::Events& events, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The focus frame over the line's edge.
    void paintEvent(QPaintEvent* event) override;

private:
    void TellTextCut();
    void Paste(QClipboard::Mode mode);
    QString Fitting(const QString& incoming);
    // Hands the key to the line edit.
    void PassOn(QKeyEvent* event);
    // Raises KeyPress for each code unit; returns the ones the handler did not swallow.
    QString Press(const QString& characters);
    TextBox::Events& events_;
    // An input method shows text it has not committed yet (preedit).
    bool composing_ = false;
    // The release that ends a double click is not a click of its own.
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace tavrin::platform::qt
