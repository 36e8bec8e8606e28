#include "platform/cp932_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Pair {
  const char* utf8;
  std::string cp932;
};

TEST(Cp932Codec, RoundTripsCharactersOfEveryRange) {
  const Pair pairs[] = {
      {"～", "\x81\x60"},
      {"①", "\x87\x40"},                    // NEC special row
      {"髙", "\xFB\xFC"},                    // IBM extension
      {"予", "\x97\x5C"},                    // trail byte is the backslash
      {"ｱ", "\xB1"},                         // half-width katakana: one byte
      {"a\\b~", "a\\b~"},                    // 0x5C and 0x7E stay ASCII
      {"予定\\表", "\x97\x5C\x92\xE8\\\x95\x5C"},
      {"", ""},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.utf8);
    auto encoded = Cp932Codec::Encode(p.utf8);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, p.cp932);
    EXPECT_EQ(Cp932Codec::Decode(p.cp932), p.utf8);
  }
}

TEST(Cp932Codec, EncodesWaveDashAndMinusAsTheirFullWidthForms) {
  EXPECT_EQ(Cp932Codec::Encode("10〜12"), std::string("10\x81\x60" "12"));
  EXPECT_EQ(Cp932Codec::Encode("−5"), std::string("\x81\x7C" "5"));
  EXPECT_EQ(Cp932Codec::Decode("\x81\x60\x81\x7C"), "～－");
}

TEST(Cp932Codec, RefusesTextWithoutCp932Form) {
  for (const char* text : {"😀", "abc😀", "é", "\xC3", "a\xFF" "b"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Cp932Codec::Encode(text).has_value());
    EXPECT_FALSE(Cp932Codec::ByteCount(text).has_value());
  }
}

TEST(Cp932Codec, DecodeReplacesBrokenBytesAndGoesOn) {
  const Pair pairs[] = {
      {"a\xEF\xBF\xBD" "b", "a\x80" "b"},
      {"\xEF\xBF\xBD" "9", "\x81\x39"},       // a byte that cannot trail is read again
      {"\xEF\xBF\xBD" "x", "\x85\x40" "x"},   // an unassigned pair is one character
      {"a\xEF\xBF\xBD", "a\x81"},             // lead byte at the end
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(Cp932Codec::Decode(p.cp932), p.utf8);
  }
}

TEST(Cp932Codec, LeadBytesAreTheTwoRanges) {
  for (int b = 0; b < 256; ++b) {
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(Cp932Codec::IsLeadByte(static_cast<unsigned char>(b)), lead) << b;
  }
}

TEST(Cp932Codec, CutsNeverInsideADoubleByteCharacter) {
  const std::string text = "a\x97\x5C\xB1\x92\xE8";  // a予ｱ定
  const struct {
    size_t max;
    std::string expected;
  } cases[] = {
      {0, ""}, {1, "a"}, {2, "a"}, {3, "a\x97\x5C"}, {4, "a\x97\x5C\xB1"},
      {5, "a\x97\x5C\xB1"}, {6, text}, {100, text},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp932Codec::CutBytes(text, c.max), c.expected) << c.max;
  }
}

TEST(Cp932Codec, CutsUtf8ByItsCp932Length) {
  EXPECT_EQ(Cp932Codec::CutUtf8("a予ｱ定", 2), "a");
  EXPECT_EQ(Cp932Codec::CutUtf8("a予ｱ定", 4), "a予ｱ");
  EXPECT_EQ(Cp932Codec::CutUtf8("a予ｱ定", 6), "a予ｱ定");
  EXPECT_EQ(Cp932Codec::CutUtf8("〜〜", 3), "〜");
  EXPECT_EQ(Cp932Codec::CutUtf8("ab😀cd", 10), "ab");
  EXPECT_EQ(Cp932Codec::CutUtf8("abcdef", 4), "abcd");
}

TEST(Cp932Codec, CountsCp932Bytes) {
  EXPECT_EQ(Cp932Codec::ByteCount("abc"), 3u);
  EXPECT_EQ(Cp932Codec::ByteCount("a予ｱ〜"), 6u);
  EXPECT_EQ(Cp932Codec::ByteCount(""), 0u);
}

TEST(Cp932Codec, ComparesDoubleByteCharactersAsOneValue) {
  const struct {
    std::string a, b;
    int sign;
  } cases[] = {
      {"abc", "abc", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"\x88\x9F", "\x88\xA0", -1},
      // A double-byte character sorts after every single byte, unlike a plain byte compare.
      {"\x81\x40", "\xB1", 1},
      {"a\x81\x40", "a\xDF", 1},
      {"\xB1", "\xB2", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(Cp932Codec::CompareMultiByte(c.a, c.b), c.sign);
    EXPECT_EQ(Cp932Codec::CompareMultiByte(c.b, c.a), -c.sign);
  }
}

}  // namespace
