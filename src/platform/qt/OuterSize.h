#pragma once
// A window's outer size in twips, frame and title bar included, over Qt's client-area geometry.
// The frame counts with as many pixels as the window manager draws it: Qt's scale factor
// enlarges the window's contents but not the frame round them, and a frame counted in Qt's
// (scaled) pixels would leave the strip below the pane ever wider as the factor grows. So the
// window keeps its proportions at every factor. A length set through SetWidth/SetHeight reads
// back exactly while the window keeps the pixel size it became.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tavrin::platform::qt {

class FrameExtentsWatch;

class OuterSize {
public:
    explicit OuterSize(QWidget* window) : window_(window) {}

    // The frame the window manager said it will draw, taken while it states none now and Qt
    // knows none.
    void ExpectFrame(QMargins frame) { expectedFrame_ = frame; }
    // Where the frame the window manager states is read: the window's watch, which keeps it
    // between changes. Without one it is read from the window at every use.
    void ReadFrameFrom(const FrameExtentsWatch* watch) { watch_ = watch; }
    // The frame's width and height in the window manager's pixels, counted as Qt's.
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

    // The frame the window manager states now, else the one Qt knows (in the screen's
    // pixels), else the one it said it would draw.
    QMargins DrawnFrame() const;

    QWidget* window_;
    const FrameExtentsWatch* watch_ = nullptr;
    QMargins expectedFrame_;
    SetLength setWidth_, setHeight_;
};

}  // namespace tavrin::platform::qt
