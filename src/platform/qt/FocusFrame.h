#pragma once
// The frame round the control that has the keyboard focus (buttons, the input box, the mode
// list): 2 px of black over the control's own edge, painted by the control at the end of its
// paint event (a style sheet each would bring Qt's style sheet engine in for three rules). Black
// stands out at least 5.3:1 against the window's grey (#808080) and more against every button
// face (#80FF80, #FFFF80, #FFC0C0, #C0FFFF, #FFC0FF, #FFFFC0, #00FF00) and the white of the
// boxes; a contrast of 3:1 is the least a focus indicator needs.
#include <QPainter>
#include <QRect>

namespace tavrin::platform::qt {

inline constexpr int kFocusFrameWidth = 2;

inline void PaintFocusFrame(QPainter& painter, const QRect& rect) {
    const int w = kFocusFrameWidth;
    painter.fillRect(rect.x(), rect.y(), rect.width(), w, Qt::black);
    painter.fillRect(rect.x(), rect.bottom() - w + 1, rect.width(), w, Qt::black);
    painter.fillRect(rect.x(), rect.y(), w, rect.height(), Qt::black);
    painter.fillRect(rect.right() - w + 1, rect.y(), w, rect.height(), Qt::black);
}

}  // namespace tavrin::platform::qt
