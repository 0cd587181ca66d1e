#pragma once
// Texts of the tray record: zero-terminated byte fields in the ANSI code page (936, GBK).
#include <QString>
#include <cstddef>

namespace tavrin::platform::qt {

// The field's text up to its first zero byte (or its end), decoded from code page 936.
QString FromAnsiField(const char* field, std::size_t fieldSize);

}  // namespace tavrin::platform::qt
