#pragma once
// A designed font (a Windows face name, points, bold) as a QFont that finds a face on Linux.
#include <QFont>
#include <string_view>

#include "platform/FormDesign.h"

namespace tavrin::platform::qt {

QFont DesignFont(const FontDesign& design);

// `font` in a designed face (and the faces that stand in for it), its size and weight kept.
QFont InDesignFace(QFont font, std::u16string_view face);

}  // namespace tavrin::platform::qt
