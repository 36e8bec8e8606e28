// The codec's built-in tables against the system's CP932 converter, character by character.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "platform/cp932_codec.h"

namespace qor {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(handle_);
  }
  // iconv_open reports failure as -1 cast to iconv_t, not as null; the destructor relies on this
  // test so that it never closes a failed handle.
  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Meant for one character per call: out holds 16 bytes, and a longer result would come back as
  // nullopt, just like a character without a counterpart.
  std::optional<std::string> Convert(const std::string& in) {
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char out[16];
    char* outPtr = out;
    size_t outLeft = sizeof out;
    if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
        inLeft != 0) {
      return std::nullopt;
    }
    // outLeft counts the unused bytes: two bytes written leave 14, and 16 - 14 gives the length.
    return std::string(out, sizeof out - outLeft);
  }

 private:
  iconv_t handle_;
};

// Handles code points below 0x10000 only, in at most three bytes. U+3042 becomes E3 81 82: 0x3042
// >> 12 is 3, the middle six bits are 1, the low six are 2.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

TEST(Cp932ConverterTest, EveryCodeReadsAsTheSystemConverterReadsIt) {
  Converter toUtf8("UTF-8", "CP932");
  ASSERT_TRUE(toUtf8.IsOpen());
  int characters = 0;
  // A code the system refuses must decode to exactly one U+FFFD. ASSERT_EQ leaves just this
  // lambda, so the loops go on after a mismatch.
  auto check = [&](const std::string& code) {
    const std::optional<std::string> expected = toUtf8.Convert(code);
    if (expected) ++characters;
    ASSERT_EQ(Cp932Codec::Decode(code), expected.value_or("\uFFFD"))
        << std::hex << static_cast<unsigned>(static_cast<unsigned char>(code[0]));
  };
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    if (!Cp932Codec::IsLeadByte(static_cast<unsigned char>(byte))) {
      check(std::string(1, static_cast<char>(byte)));
    }
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!Cp932Codec::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      // 0x7F is no trail byte: the codec decodes such a pair as U+FFFD followed by 0x7F, which the
      // single replacement expected by check would not match.
      if (trail != 0x7F) check({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  EXPECT_GT(characters, 9000);
}

TEST(Cp932ConverterTest, EveryCharacterIsWrittenAsTheSystemConverterWritesIt) {
  Converter toCp932("CP932", "UTF-8");
  ASSERT_TRUE(toCp932.IsOpen());
  // The two typed forms that the codec writes as the code page's own character.
  const struct {
    char32_t typed;
    char32_t as;
  } kSubstitutes[] = {{0x301C, 0xFF5E}, {0x2212, 0xFF0D}};
  int written = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // no UTF-8 form; refused as malformed
    char32_t as = c;
    for (const auto& substitute : kSubstitutes) {
      if (c == substitute.typed) as = substitute.as;
    }
    const std::optional<std::string> expected = toCp932.Convert(Utf8(as));
    if (expected) ++written;
    // Both sides are optionals, so the codec must also refuse exactly what the system refuses. It
    // gets the typed character c, while the expectation comes from its substitute.
    ASSERT_EQ(Cp932Codec::Encode(Utf8(c)), expected) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_GT(written, 7000);
}

}  // namespace
}  // namespace qor
