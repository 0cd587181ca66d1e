#include "platform/qt/DesignFont.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace tavrin::platform::qt {
namespace {

struct FaceFallbacks {
    std::u16string_view face;
    const char* families;  // tried after the face itself, in order
};

// The Windows faces the design names, each followed by faces of the same kind that a Linux
// desktop has (Noto CJK comes with the package list).
constexpr FaceFallbacks kFaces[] = {
    {u"宋体", "SimSun,NSimSun,Noto Serif CJK SC,Noto Sans CJK SC"},
    {u"楷体_GB2312", "KaiTi,STKaiti,AR PL UKai CN,Noto Serif CJK SC"},
    {u"华文楷体", "STKaiti,KaiTi,AR PL UKai CN,Noto Serif CJK SC"},
};

// The geometry is laid out at 96 dots per inch (15 twips a pixel); the fonts are sized at the
// same resolution so that captions fit their buttons as designed.
constexpr double kDesignDotsPerInch = 96.0;

}  // namespace

QFont InDesignFace(QFont font, std::u16string_view face) {
    QStringList families{QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size()))};
    const auto* known = std::find_if(std::begin(kFaces), std::end(kFaces),
                                     [&](const FaceFallbacks& f) { return f.face == face; });
    if (known != std::end(kFaces)) families += QString::fromLatin1(known->families).split(u',');
    font.setFamilies(families);
    return font;
}

QFont DesignFont(const FontDesign& design) {
    QFont font = InDesignFace(QFont(), design.face);
    font.setPixelSize(static_cast<int>(std::lround(design.points * kDesignDotsPerInch / 72.0)));
    font.setBold(design.bold);
    return font;
}

}  // namespace tavrin::platform::qt
