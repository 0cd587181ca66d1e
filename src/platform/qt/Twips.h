#pragma once
// Twips (15 to a logical pixel) to Qt's logical pixels; Qt's high-dpi scaling does the rest.
#include <QRect>
#include <algorithm>
#include <cmath>

#include "platform/FormDesign.h"

namespace tavrin::platform::qt {

inline int ToPixels(float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline float ToTwips(int pixels) { return static_cast<float>(pixels) * kTwipsPerPixel; }
// A negative size shows as nothing.
inline QRect ToPixels(const TwipsRect& r) {
    return QRect(ToPixels(r.left), ToPixels(r.top), std::max(0, ToPixels(r.width)),
                 std::max(0, ToPixels(r.height)));
}

}  // namespace tavrin::platform::qt
