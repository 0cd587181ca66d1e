#pragma once
// The line edit behind a text box. It turns Qt's key, input-method and mouse events into the
// box's KeyDown, KeyPress, Click and DblClick, in the order and with the end states the window
// logic relies on (see platform/Controls.h).
#include <QLineEdit>

#include "platform/Controls.h"

namespace tavrin::platform::qt {

class InputLine final : public QLineEdit {
public:
    InputLine(TextBox::Events& events, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Raises KeyPress for each code unit; returns the ones the handler did not swallow.
    QString Press(const QString& characters);
    TextBox::Events& events_;
    // An input method shows text it has not committed yet (preedit).
    bool composing_ = false;
    // The release that ends a double click is not a click of its own.
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace tavrin::platform::qt
