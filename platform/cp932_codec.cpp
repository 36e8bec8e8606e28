#include "platform/cp932_codec.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/cp932_tables.h"

namespace qor {
namespace {

using qor::cp932::IsLeadByte;
using qor::cp932::IsTrailByte;
using qor::cp932::kNoCode;
using qor::cp932::kNotTrail;

// ASCII is the same in UTF-8 and CP932 (the generator checks it): runs of it are copied
// eight bytes at a time.
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Copies the ASCII byte at p, or the eight bytes from p when all are ASCII; advances both.
char* CopyAscii(char* out, const unsigned char*& p, const unsigned char* end) {
  std::uint64_t word;
  if (end - p >= 8 && (std::memcpy(&word, p, sizeof word), (word & kHighBits) == 0)) {
    std::memcpy(out, &word, sizeof word);
    p += sizeof word;
    return out + sizeof word;
  }
  *out++ = static_cast<char>(*p++);
  return out;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::uint16_t CodeOf(char32_t codePoint) {
  return qor::cp932::kEncodeBlocks[qor::cp932::kEncodePage[codePoint >> 8]][codePoint & 0xFF];
}

// One character of UTF-8 text and its CP932 code; kNoCode when the bytes there are not
// well-formed UTF-8 or the character has no CP932 form. The length does not wait for the
// table: the next character's bytes are read while the lookup is still under way.
struct Step {
  std::uint16_t code;
  unsigned length;
};

// Inline in every loop: a call per character costs as much as the lookup itself.
[[gnu::always_inline]] inline Step NextCode(const unsigned char* p, const unsigned char* end) {
  const unsigned first = p[0];
  if (first < 0x80) return {static_cast<std::uint16_t>(first), 1};
  char32_t codePoint;
  unsigned length;
  if (first >= 0xC2 && first <= 0xDF) {
    if (end - p < 2 || !IsContinuation(p[1])) return {kNoCode, 1};
    codePoint = (first & 0x1F) << 6 | (p[1] & 0x3F);
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    if (end - p < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return {kNoCode, 1};
    codePoint = (first & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    // Overlong forms are refused here; surrogates have no code in the tables.
    if (codePoint < 0x800) return {kNoCode, 1};
    length = 3;
  } else {
    // A continuation byte alone, an overlong lead, or a character beyond the basic plane,
    // where nothing has a CP932 form.
    return {kNoCode, 1};
  }
  return {CodeOf(codePoint), length};
}

size_t CodeLength(std::uint16_t code) { return code > 0xFF ? 2 : 1; }

// Writes a decoded character (platform/cp932_tables.h) in one store: the byte after it
// is overwritten later or lies in the slack of the piece.
char* PutUtf8Form(char* out, std::uint32_t form) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &form, sizeof form);
  } else {
    for (unsigned i = 0; i < 3; ++i) out[i] = static_cast<char>(form >> 8 * i);
  }
  return out + (form >> 24);
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Converts a text in chunks whose output surely fits a piece on the stack, so that the loops
// over the characters check nothing but the input; each piece is appended to out. Nothing is
// zero-filled ahead, and a short text costs one allocation of its own size. kExpansion: the
// most bytes one input byte gives. convert(p, stop, end, cursor) converts the characters that
// start before stop, advancing p and cursor; false refuses the text. The loops take about two
// cycles a character, so where their branches fall against the fetch blocks shows (the same
// decoding loop ran 1.07 or 1.30 times as long as a plain one as the link moved it): the fixed
// alignment keeps them where they were measured.
template <size_t kExpansion, typename Convert>
[[gnu::aligned(64)]] bool ConvertInPieces(std::string_view text, std::string& out,
                                          Convert convert) {
  char piece[4096];
  constexpr size_t kSlack = 8;  // the most that the step starting just before stop writes past
  constexpr size_t kChunk = (sizeof piece - kSlack) / kExpansion;
  const unsigned char* const begin = Bytes(text);
  const unsigned char* const end = begin + text.size();
  for (const unsigned char* p = begin; p < end;) {
    const unsigned char* const chunkBegin = p;
    const unsigned char* const stop = static_cast<size_t>(end - p) > kChunk ? p + kChunk : end;
    char* cursor = piece;
    if (!convert(p, stop, end, cursor)) return false;
    const size_t length = static_cast<size_t>(cursor - piece);
    if (p < end && chunkBegin == begin) {
      out.reserve(length + static_cast<size_t>(end - p) * length / static_cast<size_t>(p - begin) +
                  kSlack);
    }
    out.append(piece, length);
  }
  return true;
}

// A character of CP932 bytes is a lead byte with its trail byte, or one byte. A lead byte
// without a trail byte after it stands alone, so a broken text still walks byte by byte.
size_t CharLength(std::string_view cp932, size_t pos) {
  return IsLeadByte(static_cast<unsigned char>(cp932[pos])) && pos + 1 < cp932.size() &&
                 IsTrailByte(static_cast<unsigned char>(cp932[pos + 1]))
             ? 2
             : 1;
}

// The value of the character at pos (lead * 256 + trail for a pair), advancing pos past it;
// 0 at the end of the text.
unsigned CharValue(std::string_view cp932, size_t& pos) {
  if (pos >= cp932.size()) return 0;
  const size_t length = CharLength(cp932, pos);
  unsigned value = 0;
  for (size_t i = 0; i < length; ++i) {
    value = value << 8 | static_cast<unsigned char>(cp932[pos + i]);
  }
  pos += length;
  return value;
}

}  // namespace

std::optional<std::string> Cp932Codec::Encode(std::string_view utf8) {
  std::string out;
  const bool encoded = ConvertInPieces<1>(
      utf8, out,
      [](const unsigned char*& p, const unsigned char* stop, const unsigned char* end,
         char*& cursor) {
        while (p < stop) {
          if (*p < 0x80) {
            cursor = CopyAscii(cursor, p, end);
            continue;
          }
          const Step step = NextCode(p, end);
          if (step.code == kNoCode) return false;
          p += step.length;
          if (step.code > 0xFF) *cursor++ = static_cast<char>(step.code >> 8);
          *cursor++ = static_cast<char>(step.code & 0xFF);
        }
        return true;
      });
  if (!encoded) return std::nullopt;
  return out;
}

// At most three UTF-8 bytes for each byte (a replacement character or a half-width kana).
std::string Cp932Codec::Decode(std::string_view cp932) {
  std::string out;
  Decode(cp932, out);
  return out;
}

void Cp932Codec::Decode(std::string_view cp932, std::string& out) {
  out.clear();
  ConvertInPieces<3>(
      cp932, out,
      [](const unsigned char*& p, const unsigned char* stop, const unsigned char* end,
         char*& cursor) {
        while (p < stop) {
          const unsigned first = *p;
          const unsigned row = qor::cp932::kLeadRow[first];
          std::uint32_t form;
          if (row != 0 && end - p >= 2 &&
              (form = qor::cp932::kPairs[row - 1][p[1]]) != kNotTrail) {
            p += 2;
          } else if (first < 0x80) {
            cursor = CopyAscii(cursor, p, end);
            continue;
          } else {
            form = qor::cp932::kSingle[first];
            ++p;
          }
          cursor = PutUtf8Form(cursor, form);
        }
        return true;
      });
}

bool Cp932Codec::IsLeadByte(unsigned char byte) { return qor::cp932::IsLeadByte(byte); }

std::optional<size_t> Cp932Codec::ByteCount(std::string_view utf8) {
  size_t count = 0;
  const unsigned char* const end = Bytes(utf8) + utf8.size();
  for (const unsigned char* p = Bytes(utf8); p < end;) {
    const Step step = NextCode(p, end);
    if (step.code == kNoCode) return std::nullopt;
    p += step.length;
    count += CodeLength(step.code);
  }
  return count;
}

std::string Cp932Codec::CutBytes(std::string_view cp932, size_t maxBytes) {
  size_t end = 0;
  while (end < cp932.size()) {
    const size_t length = CharLength(cp932, end);
    if (end + length > maxBytes) break;
    end += length;
  }
  return std::string(cp932.substr(0, end));
}

std::string Cp932Codec::CutUtf8(std::string_view utf8, size_t maxBytes) {
  const unsigned char* const begin = Bytes(utf8);
  const unsigned char* const end = begin + utf8.size();
  const unsigned char* p = begin;
  size_t count = 0;
  while (p < end) {
    const Step step = NextCode(p, end);
    if (step.code == kNoCode || count + CodeLength(step.code) > maxBytes) break;
    count += CodeLength(step.code);
    p += step.length;
  }
  return std::string(utf8.substr(0, static_cast<size_t>(p - begin)));
}

// The end of a text counts as a zero character: a text sorts before its continuations, and a
// zero byte ends the comparison as it ends a zero-terminated field.
int Cp932Codec::CompareMultiByte(std::string_view a, std::string_view b) {
  size_t posA = 0;
  size_t posB = 0;
  for (;;) {
    const unsigned valueA = CharValue(a, posA);
    const unsigned valueB = CharValue(b, posB);
    if (valueA != valueB) return valueA < valueB ? -1 : 1;
    if (valueA == 0) return 0;
  }
}

}  // namespace qor
