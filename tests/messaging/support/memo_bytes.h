#pragma once

#include <string>

#include "messaging/support/item_bytes.h"

namespace qor::test {

// A telephone memo record of uketsuke (2), or of the given peer, built by hand: kind 1,
// type 2, the caller as title, the request and the number 03-1234-5678.
inline std::string MemoBytes(int a, int b, int request, const std::string& caller = "sato",
                             const std::string& peer = "uketsuke") {
  std::string bytes =
      ItemBytes{.kind = 1, .peer = 2, .name = peer, .a = a, .b = b, .title = caller}.Bytes();
  bytes[127] = static_cast<char>(request);
  bytes.replace(128, 12, "03-1234-5678");
  return bytes;
}

}  // namespace qor::test
