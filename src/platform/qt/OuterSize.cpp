#include "platform/qt/OuterSize.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/qt/FrameExtents.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {
namespace {

float ReadBack(float setTwips, int setPixels, int pixels) {
    return pixels == setPixels ? setTwips : ToTwips(pixels);
}

}  // namespace

QMargins OuterSize::DrawnFrame() const {
    QWindow* window = window_->windowHandle();
    if (const std::optional<QMargins> stated = watch_ ? watch_->Stated() : FrameExtents(window))
        return *stated;
    // Qt's frame is the drawn one divided by the scale factor, each side rounded.
    const QMargins known = window == nullptr ? QMargins() : window->frameMargins();
    if (!known.isNull()) return known * window_->devicePixelRatioF();
    return expectedFrame_;
}

QSize OuterSize::Frame() const {
    const QMargins frame = DrawnFrame();
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QSize OuterSize::Pixels() const { return window_->size() + Frame(); }

float OuterSize::Width() const {
    return ReadBack(setWidth_.twips, setWidth_.pixels, Pixels().width());
}

float OuterSize::Height() const {
    return ReadBack(setHeight_.twips, setHeight_.pixels, Pixels().height());
}

QSize OuterSize::ClientForWidth(float width) {
    const int outer = ToPixels(width);
    setWidth_ = {width, outer};
    return QSize(std::max(1, outer - Frame().width()), window_->height());
}

QSize OuterSize::ClientForHeight(float height) {
    const int outer = ToPixels(height);
    setHeight_ = {height, outer};
    return QSize(window_->width(), std::max(1, outer - Frame().height()));
}

QPoint OuterSize::CentredOn(const QRect& screen) const {
    // On the screen the frame takes its share of Qt's pixels.
    const QMargins frame = DrawnFrame() / window_->devicePixelRatioF();
    const QSize outer = window_->size().grownBy(frame);
    QPoint frameTopLeft = screen.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // Within the screen where it fits; where it does not, from the screen's top-left corner, so
    // that the title bar and the input box are on the screen.
    frameTopLeft.setX(
        std::max(screen.left(), std::min(frameTopLeft.x(), screen.right() + 1 - outer.width())));
    frameTopLeft.setY(
        std::max(screen.top(), std::min(frameTopLeft.y(), screen.bottom() + 1 - outer.height())));
    // Before the window is framed Qt places the client area; the frame goes round it.
    if (window_->frameGeometry().size() == window_->size())
        frameTopLeft += QPoint(frame.left(), frame.top());
    return frameTopLeft;
}

}  // namespace tavrin::platform::qt
