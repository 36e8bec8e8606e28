#pragma once

#include <cstdint>
#include <string>

namespace qor {

// A body text file as an edit control shows it.
struct BodyText {
  enum class Status { kNotOpened, kEmpty, kLoaded };
  Status status = Status::kNotOpened;
  int64_t length = 0;  // bytes on disk
  std::string text;    // UTF-8, CR LF shown as "\n"
};

// Reads a body: kinds 1 to 3 (the item's type) are stored shifted, any other kind plain.
BodyText ReadBodyText(const std::string& path, int kind);

}  // namespace qor
