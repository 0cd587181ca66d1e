/*
 * Cuts a fixed-size byte field at its terminator and decodes only the bytes before it.
 */
#include "platform/qt/AnsiText.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cstring>

namespace tavrin::platform::qt {

QString FromAnsiField(const char* field, std::size_t fieldSize) {
    // With no zero in the field, all `fieldSize` bytes are text.
    const void* end = std::memchr(field, 0, fieldSize);
    const auto length = end ? static_cast<const char*>(end) - field : static_cast<std::ptrdiff_t>(fieldSize);
    // Qt decodes GBK through ICU.
    QStringDecoder gbk("GBK");
    return gbk.decode(QByteArray(field, length));
}

}  // namespace tavrin::platform::qt
