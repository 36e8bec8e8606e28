#pragma once

#include <QColor>
#include <cstdint>

// The colours of the settings files: a colour reference 0x00BBGGRR.
namespace qor {

inline QColor FromColorRef(uint32_t ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

inline uint32_t ToColorRef(const QColor& colour) {
  return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
         static_cast<uint32_t>(colour.blue()) << 16;
}

}  // namespace qor
