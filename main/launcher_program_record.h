#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "main/launcher_entry.h"

// One program entry as a 512-byte record of program.qor: the rectangle and function id as in
// menu.qor, the title at 10 (21 bytes) and the program path at 31 (481 bytes), zero-filled.
namespace qor {

class LauncherProgramRecord {
 public:
  static constexpr size_t kSize = 512;
  static constexpr size_t kTitleOffset = 10;
  static constexpr size_t kTitleWidth = 21;
  static constexpr size_t kPathOffset = 31;
  static constexpr size_t kPathWidth = 481;

  // nullopt when a text has no CP932 form or the path does not fit: a cut path would name
  // another file. A longer title is cut to 20 bytes.
  static std::optional<std::string> Pack(const LauncherEntry& entry);
  // A program entry; record holds kSize bytes.
  static LauncherEntry Unpack(std::string_view record);
};

}  // namespace qor
