#pragma once

#include <cstdint>

// The CP932 mapping as constant data, generated at build time from the system's CP932
// converter (platform/tools/cp932_tables), so every program shares the same read-only pages
// and none builds them at start. Cp932Codec is the interface; these are its tables.
namespace qor::cp932 {

// A decoded form that no character has: the byte after a lead byte is no trail byte.
inline constexpr std::uint32_t kNotTrail = 0;
// An encoded value that no code has: the character has no CP932 form.
inline constexpr std::uint16_t kNoCode = 0xFFFF;
inline constexpr char32_t kReplacement = 0xFFFD;

// A decoded character as its UTF-8 form: the bytes from the lowest, the count in the top byte.
constexpr std::uint32_t Utf8Form(char32_t codePoint) {
  if (codePoint < 0x80) return 1u << 24 | codePoint;
  if (codePoint < 0x800) {
    return 2u << 24 | (0x80 | (codePoint & 0x3F)) << 8 | (0xC0 | codePoint >> 6);
  }
  return 3u << 24 | (0x80 | (codePoint & 0x3F)) << 16 | (0x80 | (codePoint >> 6 & 0x3F)) << 8 |
         (0xE0 | codePoint >> 12);
}

// The bytes that start a double-byte character.
constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool IsTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Decoding, to UTF-8 forms. kSingle: by byte (U+FFFD where the byte alone is no character,
// as a lead byte is). kLeadRow: byte -> 1 + its row of kPairs, 0 for a byte that leads
// nothing. kPairs[row][trail]: U+FFFD for a pair without a character, kNotTrail for a byte
// that is no trail byte.
extern const std::uint32_t kSingle[256];
extern const std::uint8_t kLeadRow[256];
extern const std::uint32_t kPairs[][256];

// Encoding, by blocks of 256 code points: kEncodePage[codePoint >> 8] names the block of
// kEncodeBlocks (block 0 maps nothing); a code below 0x100 is one byte, else lead << 8 | trail,
// kNoCode for none. Includes 〜 (U+301C) as ～ and − (U+2212) as －.
extern const std::uint8_t kEncodePage[256];
extern const std::uint16_t kEncodeBlocks[][256];

}  // namespace qor::cp932
