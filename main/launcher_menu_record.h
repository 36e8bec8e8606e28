#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "main/launcher_entry.h"

// One function entry as a 10-byte record of menu.qor: left, top, right, bottom, function id.
namespace qor {

class LauncherMenuRecord {
 public:
  static constexpr size_t kSize = 10;

  static std::string Pack(const LauncherEntry& entry);
  // A function entry with the title of the record's id; record holds kSize bytes.
  static LauncherEntry Unpack(std::string_view record);
};

}  // namespace qor
