#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/program_table.h"

// The version block every program file carries in its ELF section ".qor_version", read by
// CFileVersionInfo without running the program. Layout: the 8-byte magic "QORVERS1", the
// payload length as 32-bit little-endian, then the payload: pairs of UTF-8 key and value,
// each ended by a zero byte.
namespace qor {

inline constexpr std::string_view kVersionSectionName = ".qor_version";
inline constexpr std::string_view kVersionBlockMagic = "QORVERS1";

namespace version_block_detail {

inline constexpr std::string_view kKeys[] = {"ProductName", "FileDescription", "FileVersion",
                                             "LegalCopyright", "ProductVersion"};

constexpr std::array<std::string_view, 5> Values(const ProgramInfo& p) {
  return {kProductName, p.description, p.fileVersion, kLegalCopyright, kProductVersion};
}

constexpr size_t PayloadSize(const ProgramInfo& p) {
  size_t size = 0;
  auto values = Values(p);
  for (size_t i = 0; i < values.size(); ++i) size += kKeys[i].size() + 1 + values[i].size() + 1;
  return size;
}

template <size_t N>
struct Bytes {
  char data[N];
};

template <size_t Index>
constexpr auto Make() {
  static_assert(Index < kPrograms.size(), "not a program of the suite");
  constexpr const ProgramInfo& p = kPrograms[Index];
  constexpr size_t payload = PayloadSize(p);
  Bytes<kVersionBlockMagic.size() + 4 + payload> block{};
  size_t at = 0;
  auto put = [&](std::string_view text, bool terminate) {
    for (char c : text) block.data[at++] = c;
    if (terminate) block.data[at++] = '\0';
  };
  put(kVersionBlockMagic, false);
  for (int shift = 0; shift < 32; shift += 8) {
    block.data[at++] = static_cast<char>((payload >> shift) & 0xff);
  }
  auto values = Values(p);
  for (size_t i = 0; i < values.size(); ++i) {
    put(kKeys[i], true);
    put(values[i], true);
  }
  return block;
}

}  // namespace version_block_detail
}  // namespace qor

// Placed once in each program file, at namespace scope: QOR_VERSION_BLOCK(QorBbs).
#define QOR_VERSION_BLOCK(PROGRAM)                                                       \
  [[gnu::used, gnu::section(".qor_version")]] static constexpr auto qor_version_block = \
      ::qor::version_block_detail::Make<::qor::ProgramIndex(#PROGRAM)>()
