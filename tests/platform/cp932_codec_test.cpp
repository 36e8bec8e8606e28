#include "platform/cp932_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace qor {
namespace {

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

struct GoldenCase {
  const char* utf8;
  const char* cp932Hex;
};

// What the files hold, byte for byte.
constexpr GoldenCase kGolden[] = {
    {"", ""},
    {"A\\~z", "415c7e7a"},                  // 0x5C and 0x7E stay backslash and tilde
    {"ＭＯＲＵＫＡ", "826c826e82718274826a8260"},
    {"漢字", "8abf8e9a"},
    {"ｱﾞ", "b1de"},                         // half-width kana are single bytes
    {"ア、ー", "83418141815b"},
    {"～－＼", "8160817c815f"},
    {"①Ⅰ∑", "874087548794"},              // row 13 specials
    {"髙", "fbfc"},                         // extension rows
    {"予定\\表", "975c92e85c955c"},         // trail bytes that look like a backslash
    {"\r\n", "0d0a"},
};

TEST(Cp932CodecTest, EncodesAndDecodesGoldenBytes) {
  for (const GoldenCase& c : kGolden) {
    SCOPED_TRACE(c.utf8);
    std::optional<std::string> encoded = Cp932Codec::Encode(c.utf8);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(Hex(*encoded), c.cp932Hex);
    EXPECT_EQ(Cp932Codec::Decode(*encoded), c.utf8);
    EXPECT_EQ(Cp932Codec::ByteCount(c.utf8), encoded->size());
  }
}

TEST(Cp932CodecTest, KeepsZeroBytesInsideTexts) {
  const std::string utf8("a\0あ", 5);
  std::optional<std::string> encoded = Cp932Codec::Encode(utf8);
  ASSERT_TRUE(encoded.has_value());
  EXPECT_EQ(Hex(*encoded), "610082a0");
  EXPECT_EQ(Cp932Codec::Decode(*encoded), utf8);
}

TEST(Cp932CodecTest, WritesTheOtherFormsWithOneCode) {
  // Typed forms that share a code with the character the file reads back.
  const struct {
    const char* typed;
    const char* cp932Hex;
    const char* readBack;
  } cases[] = {
      {"〜", "8160", "～"},  // U+301C
      {"−", "817c", "－"},   // U+2212
      {"¥", "5c", "\\"},
      {"¬", "81ca", "￢"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::optional<std::string> encoded = Cp932Codec::Encode(c.typed);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(Hex(*encoded), c.cp932Hex);
    EXPECT_EQ(Cp932Codec::Decode(*encoded), c.readBack);
  }
}

TEST(Cp932CodecTest, DuplicateCodesReadBackAsOneCharacterWrittenInItsPreferredCode) {
  const struct {
    const char* duplicate;
    const char* preferredHex;
  } cases[] = {
      {"\xed\x40", "fa5c"},  // NEC-selected extension row -> extension row
      {"\xee\x40", "fb5c"},
      {"\x87\x90", "81e0"},  // ≒ of row 13 -> row 2
      {"\xfa\x54", "81ca"},  // ￢ of the extension rows -> row 2
      {"\xfa\x4a", "8754"},  // Ⅰ -> row 13
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.duplicate));
    std::optional<std::string> encoded = Cp932Codec::Encode(Cp932Codec::Decode(c.duplicate));
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(Hex(*encoded), c.preferredHex);
  }
}

TEST(Cp932CodecTest, EveryCharacterOfTheCodePageSurvivesAWriteAndARead) {
  int decoded = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string text = Cp932Codec::Decode(std::string_view(bytes, 2));
      if (text.find("\uFFFD") != std::string::npos) continue;
      ++decoded;
      std::optional<std::string> encoded = Cp932Codec::Encode(text);
      ASSERT_TRUE(encoded.has_value()) << Hex(std::string_view(bytes, 2));
      ASSERT_EQ(encoded->size(), 2u) << Hex(std::string_view(bytes, 2));
      ASSERT_EQ(Cp932Codec::Decode(*encoded), text) << Hex(std::string_view(bytes, 2));
    }
  }
  // An unfilled table would pass the loop above without looking at anything.
  EXPECT_GT(decoded, 9000);
}

TEST(Cp932CodecTest, RefusesTextWithoutCp932Form) {
  const char* cases[] = {
      "é",                 // no CP932 form
      "a😀",               // beyond the basic plane
      "\x80",              // continuation byte alone
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong "/"
      "\xE3\x81",          // cut short
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",
      "ok\xE3\x81z",  // broken in the middle
  };
  for (const char* text : cases) {
    SCOPED_TRACE(Hex(text));
    EXPECT_FALSE(Cp932Codec::Encode(text).has_value());
    EXPECT_FALSE(Cp932Codec::ByteCount(text).has_value());
  }
}

TEST(Cp932CodecTest, DecodesBrokenBytesAsReplacementCharacters) {
  const struct {
    std::string_view cp932;
    const char* utf8;
  } cases[] = {
      {"\x80", "\uFFFD"},
      {"\xA0", "\uFFFD"},
      {"\xFD\xFE\xFF", "\uFFFD\uFFFD\uFFFD"},
      {"a\x82", "a\uFFFD"},          // lead byte at the end
      {"\x82 b", "\uFFFD b"},        // lead byte without a trail byte keeps the next byte
      {"\x82\x7F", "\uFFFD\x7F"},    // 0x7F is no trail byte
      {"\x85\x40z", "\uFFFDz"},      // a well-formed pair without a character is one
      {"\xF0\x40", "\uE000"},        // the user-defined area reads as private use
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.cp932));
    EXPECT_EQ(Cp932Codec::Decode(c.cp932), c.utf8);
  }
}

TEST(Cp932CodecTest, TellsLeadBytes) {
  const struct {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x40, false}, {0x80, false}, {0x81, true},  {0x9F, true},
               {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true},  {0xEF, true},
               {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp932Codec::IsLeadByte(c.byte), c.lead) << int{c.byte};
  }
}

TEST(Cp932CodecTest, CutsBytesBetweenCharacters) {
  const struct {
    std::string_view cp932;
    size_t maxBytes;
    std::string_view cut;
  } cases[] = {
      {"a\x82\xa0" "b", 0, ""},
      {"a\x82\xa0" "b", 1, "a"},
      {"a\x82\xa0" "b", 2, "a"},  // never half of あ
      {"a\x82\xa0" "b", 3, "a\x82\xa0"},
      {"a\x82\xa0" "b", 4, "a\x82\xa0" "b"},
      {"a\x82\xa0" "b", 99, "a\x82\xa0" "b"},
      {"\x82\x40\x82", 3, "\x82\x40\x82"},  // a lone lead byte at the end is one byte
      {"\x82" " \x82\xa0", 2, "\x82 "},     // so is one without a trail byte
      {"\xb1\xb2\xb3", 2, "\xb1\xb2"},      // half-width kana are single bytes
      {"\x81\x5c\x81", 1, ""},              // 0x5C trails a lead byte: ― is one character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.cp932) + " max " + std::to_string(c.maxBytes));
    EXPECT_EQ(Hex(Cp932Codec::CutBytes(c.cp932, c.maxBytes)), Hex(c.cut));
  }
}

TEST(Cp932CodecTest, CutsUtf8ByItsCp932Bytes) {
  const struct {
    const char* utf8;
    size_t maxBytes;
    const char* cut;
  } cases[] = {
      {"aあｱb", 0, ""},
      {"aあｱb", 2, "a"},  // あ takes two bytes
      {"aあｱb", 3, "aあ"},
      {"aあｱb", 4, "aあｱ"},  // ｱ takes one
      {"aあｱb", 5, "aあｱb"},
      {"〜〜", 3, "〜"},
      {"abéc", 10, "ab"},  // no CP932 form: the prefix ends there
      {"ab\xE3\x81", 10, "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.utf8) + " max " + std::to_string(c.maxBytes));
    EXPECT_EQ(Cp932Codec::CutUtf8(c.utf8, c.maxBytes), c.cut);
  }
}

TEST(Cp932CodecTest, ComparesByWholeCharacters) {
  const struct {
    std::string_view a;
    std::string_view b;
    int sign;
  } cases[] = {
      {"", "", 0},
      {"abc", "abc", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},          // a text sorts before its continuations
      {"B", "a", -1},             // bytes, not letters
      {"\xb1", "\x82\xa0", -1},   // ｱ (0xB1) before あ (0x82A0), unlike a byte order
      {"\x82\xa0", "\x82\xa2", -1},
      {"\x83\x41", "\x82\xa0", 1},
      {std::string_view("a\0x", 3), std::string_view("a\0y", 3), 0},  // a zero ends the text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.a) + " vs " + Hex(c.b));
    EXPECT_EQ(Cp932Codec::CompareMultiByte(c.a, c.b), c.sign);
    EXPECT_EQ(Cp932Codec::CompareMultiByte(c.b, c.a), -c.sign);
  }
}

}  // namespace
}  // namespace qor
