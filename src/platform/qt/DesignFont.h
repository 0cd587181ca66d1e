#pragma once
// A designed font (a Windows face name, points, bold) as a QFont that finds a face on Linux.
#include <QFont>

#include "platform/FormDesign.h"

namespace tavrin::platform::qt {

QFont DesignFont(const FontDesign& design);

}  // namespace tavrin::platform::qt
