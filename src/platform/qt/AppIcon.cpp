#include "platform/qt/AppIcon.h"

#include <algorithm>
#include <iterator>

namespace tavrin::platform::qt {
namespace {

struct IconResource {
    HICON handle;
    const char* path;
};

constexpr IconResource kIcons[] = {
    {kTavrinIcon, ":/tavrin/tavrin.png"},
};

}  // namespace

QIcon IconOf(HICON handle) {
    const auto* hit = std::find_if(std::begin(kIcons), std::end(kIcons),
                                   [handle](const IconResource& r) { return r.handle == handle; });
    return hit == std::end(kIcons) ? QIcon() : QIcon(QString::fromLatin1(hit->path));
}

}  // namespace tavrin::platform::qt
