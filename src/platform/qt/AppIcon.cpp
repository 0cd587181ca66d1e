#include "platform/qt/AppIcon.h"

namespace tavrin::platform::qt {

QIcon AppIcon() { return QIcon(QStringLiteral(":/tavrin/tavrin.png")); }

}  // namespace tavrin::platform::qt
