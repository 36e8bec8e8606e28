#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/network_file.h"

// The update list file.txt of the network folder: the names of the files every PC keeps a
// copy of in its program folder.
namespace qor {

class UpdateList {
 public:
  static constexpr const char* kFileName = NetworkFileName(NetworkFile::kUpdateList).data();
  // Every PC reads the list at each start: a list longer than a thousand names of the
  // longest length (259 bytes and CR LF) is not read.
  static constexpr int64_t kMostBytes = 1000 * (259 + 2);

  // A carriage return ends a name, a line feed is dropped wherever it stands, every other
  // byte belongs to the name; empty names are skipped and the text after the last carriage
  // return is a name too. Names stay bytes, as the file holds them.
  static std::vector<std::string> Parse(std::string_view bytes);

  // The names of the list at path, or nullopt when it cannot be opened or read or is longer
  // than kMostBytes.
  static std::optional<std::vector<std::string>> Read(const std::string& path);
};

}  // namespace qor
