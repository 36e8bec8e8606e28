#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

// Code page 932 at the file edge. Inside the programs text is UTF-8; on disk it is CP932.
class Cp932Codec {
 public:
  // UTF-8 to CP932. Maps 〜 (U+301C) to ～ and − (U+2212) to －. nullopt when a character
  // has no CP932 form or the input is not UTF-8.
  static std::optional<std::string> Encode(std::string_view utf8);

  // CP932 to UTF-8. Bytes that do not decode become U+FFFD; never fails.
  static std::string Decode(std::string_view cp932);
  // The same text in place of out's, so that a record's field is decoded without a copy.
  static void Decode(std::string_view cp932, std::string& out);

  // True for a byte that starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
  static bool IsLeadByte(unsigned char byte);

  // CP932 bytes of a UTF-8 text, or nullopt when it has no CP932 form.
  static std::optional<size_t> ByteCount(std::string_view utf8);

  // The longest prefix of CP932 bytes of at most maxBytes that does not split a character.
  static std::string CutBytes(std::string_view cp932, size_t maxBytes);

  // The longest prefix of a UTF-8 text whose CP932 form has at most maxBytes bytes
  // (characters without a CP932 form end the prefix).
  static std::string CutUtf8(std::string_view utf8, size_t maxBytes);

  // Byte-wise comparison of CP932 texts where a double-byte character counts as
  // lead * 256 + trail (the multi-byte string order of the list views).
  static int CompareMultiByte(std::string_view a, std::string_view b);
};

}  // namespace qor
