#pragma once
// A window's outer size in twips, frame and title bar included, over Qt's client-area geometry:
// the frame as Qt knows it once the window is framed, before that the one the window manager
// said it will draw. A length set through SetWidth/SetHeight reads back exactly while the
// window keeps the pixel size it became.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tavrin::platform::qt {

class OuterSize {
public:
    explicit OuterSize(QWidget* window) : window_(window) {}

    // Asks the window manager for the frame it will draw; waits for its answer a little. Call
    // once, before the window is first shown.
    void ExpectFrame();
    QSize Frame() const;
    QSize Pixels() const;

    float Width() const;
    float Height() const;
    // The client size that gives the window this outer width or height; the length set is the
    // one read back while the window keeps that size.
    QSize ClientForWidth(float width);
    QSize ClientForHeight(float height);

    // Where to move the window so that its frame is centred on `screen`; a window larger than
    // the screen starts at its top-left corner instead.
    QPoint CentredOn(const QRect& screen) const;

private:
    struct SetLength {
        float twips = 0;
        int pixels = -1;
    };

    QWidget* window_;
    QMargins expectedFrame_;
    SetLength setWidth_, setHeight_;
};

}  // namespace tavrin::platform::qt
