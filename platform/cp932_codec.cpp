#include "platform/cp932_codec.h"

#include <iconv.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>

namespace {

constexpr uint16_t kNoMapping = 0xFFFF;  // U+FFFF is no character and 0xFFFF no CP932 code
constexpr char32_t kMalformed = 0xFFFFFFFF;
constexpr char32_t kReplacement = 0xFFFD;

// Characters typed in a form that CP932 writes with another character's code.
struct EncodeSubstitute {
  char32_t from;
  char32_t as;
};
constexpr EncodeSubstitute kEncodeSubstitutes[] = {
    {0x301C, 0xFF5E},  // 〜 as ～
    {0x2212, 0xFF0D},  // − as －
};

// The well-formed UTF-8 sequences by their first byte (overlong forms start outside the ranges
// or decode below the minimum).
struct Utf8Form {
  unsigned char firstMin;
  unsigned char firstMax;
  size_t length;
  char32_t minimum;
};
constexpr Utf8Form kUtf8Forms[] = {
    {0xC2, 0xDF, 2, 0x80},
    {0xE0, 0xEF, 3, 0x800},
    {0xF0, 0xF4, 4, 0x10000},
};

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// Lookups are plain indexing; the contents come once from the system's CP932 converter, so the
// mapping, the duplicate codes' preferred forms and the one-way forms are exactly its own.
struct Cp932Tables {
  std::array<uint16_t, 0x100> single;    // byte -> code point
  std::array<uint16_t, 0x10000> pair;    // lead << 8 | trail -> code point
  std::array<uint16_t, 0x10000> encode;  // code point -> code; below 0x100 a single byte
};

struct IconvCloser {
  void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenConverter(const char* to, const char* from) {
  iconv_t handle = iconv_open(to, from);
  return IconvHandle(handle == reinterpret_cast<iconv_t>(-1) ? nullptr : handle);
}

// Converts one unit completely; the number of output bytes, or 0 when it does not convert.
size_t ConvertUnit(void* handle, const unsigned char* in, size_t inLength, unsigned char* out,
                   size_t outCapacity) {
  char* inPtr = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = inLength;
  size_t outLeft = outCapacity;
  if (iconv(static_cast<iconv_t>(handle), &inPtr, &inLeft, &outPtr, &outLeft) ==
          static_cast<size_t>(-1) ||
      inLeft != 0) {
    return 0;
  }
  return outCapacity - outLeft;
}

uint16_t DecodeUnit(void* toUtf32, const unsigned char* bytes, size_t length) {
  unsigned char out[8];
  if (ConvertUnit(toUtf32, bytes, length, out, sizeof out) != 4) return kNoMapping;
  uint32_t codePoint = out[0] | out[1] << 8 | out[2] << 16 | uint32_t{out[3]} << 24;
  return codePoint < kNoMapping ? static_cast<uint16_t>(codePoint) : kNoMapping;
}

uint16_t EncodeUnit(void* toCp932, char32_t codePoint) {
  const unsigned char in[4] = {static_cast<unsigned char>(codePoint),
                               static_cast<unsigned char>(codePoint >> 8), 0, 0};
  unsigned char out[8];
  switch (ConvertUnit(toCp932, in, sizeof in, out, sizeof out)) {
    case 1: return out[0];
    case 2: return static_cast<uint16_t>(out[0] << 8 | out[1]);
    default: return kNoMapping;
  }
}

void FillFromConverter(Cp932Tables& tables) {
  IconvHandle toUtf32 = OpenConverter("UTF-32LE", "CP932");
  IconvHandle toCp932 = OpenConverter("CP932", "UTF-32LE");
  if (!toUtf32 || !toCp932) return;
  std::bitset<0x100> decodedPages;
  auto note = [&decodedPages](uint16_t codePoint) {
    if (codePoint != kNoMapping) decodedPages.set(codePoint >> 8);
    return codePoint;
  };
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    if (Cp932Codec::IsLeadByte(static_cast<unsigned char>(byte))) continue;
    const unsigned char unit[1] = {static_cast<unsigned char>(byte)};
    tables.single[byte] = note(DecodeUnit(toUtf32.get(), unit, 1));
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!Cp932Codec::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
      const unsigned char unit[2] = {static_cast<unsigned char>(lead),
                                     static_cast<unsigned char>(trail)};
      tables.pair[lead << 8 | trail] = note(DecodeUnit(toUtf32.get(), unit, 2));
    }
  }
  // Every character the converter writes lies in a page that some code decodes into; the scan
  // of those pages also finds the one-way forms (such as U+00A5).
  for (unsigned page = 0; page < 0x100; ++page) {
    if (!decodedPages.test(page)) continue;
    for (char32_t codePoint = page << 8; codePoint < (page + 1) << 8; ++codePoint) {
      tables.encode[codePoint] = EncodeUnit(toCp932.get(), codePoint);
    }
  }
}

std::unique_ptr<const Cp932Tables> BuildTables() {
  auto tables = std::make_unique<Cp932Tables>();
  tables->single.fill(kNoMapping);
  tables->pair.fill(kNoMapping);
  tables->encode.fill(kNoMapping);
  // ASCII is the same in every CP932 converter; without one, the rest stays unmapped.
  for (uint16_t byte = 0; byte < 0x80; ++byte) {
    tables->single[byte] = byte;
    tables->encode[byte] = byte;
  }
  FillFromConverter(*tables);
  for (const EncodeSubstitute& substitute : kEncodeSubstitutes) {
    tables->encode[substitute.from] = tables->encode[substitute.as];
  }
  return tables;
}

const Cp932Tables& Tables() {
  static const std::unique_ptr<const Cp932Tables> tables = BuildTables();
  return *tables;
}

// The code point at pos, advancing pos past it; kMalformed (pos unchanged) when the bytes
// there are not well-formed UTF-8.
char32_t NextCodePoint(std::string_view utf8, size_t& pos) {
  const auto first = static_cast<unsigned char>(utf8[pos]);
  if (first < 0x80) {
    ++pos;
    return first;
  }
  for (const Utf8Form& form : kUtf8Forms) {
    if (first < form.firstMin || first > form.firstMax) continue;
    if (utf8.size() - pos < form.length) return kMalformed;
    char32_t codePoint = first & (0x7F >> form.length);
    for (size_t i = 1; i < form.length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[pos + i]);
      if ((next & 0xC0) != 0x80) return kMalformed;
      codePoint = codePoint << 6 | (next & 0x3F);
    }
    if (codePoint < form.minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return kMalformed;
    }
    pos += form.length;
    return codePoint;
  }
  return kMalformed;
}

// The CP932 code of a code point, kNoMapping when it has none (or is kMalformed).
uint16_t CodeOf(const Cp932Tables& tables, char32_t codePoint) {
  return codePoint < 0x10000 ? tables.encode[codePoint] : kNoMapping;
}

size_t CodeLength(uint16_t code) { return code < 0x100 ? 1 : 2; }

// Writes a code point of the basic plane; the end of what was written.
char* PutUtf8(char* out, char32_t codePoint) {
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0 | codePoint >> 6);
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | codePoint >> 12);
    *out++ = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

// A character of CP932 bytes is a lead byte with its trail byte, or one byte. A lead byte
// without a trail byte after it stands alone, so a broken text still walks byte by byte.
size_t CharLength(std::string_view cp932, size_t pos) {
  return Cp932Codec::IsLeadByte(static_cast<unsigned char>(cp932[pos])) &&
                 pos + 1 < cp932.size() && IsTrailByte(static_cast<unsigned char>(cp932[pos + 1]))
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
  const Cp932Tables& tables = Tables();
  // No character takes more bytes in CP932 than in UTF-8.
  std::string out(utf8.size(), '\0');
  char* end = out.data();
  for (size_t pos = 0; pos < utf8.size();) {
    const uint16_t code = CodeOf(tables, NextCodePoint(utf8, pos));
    if (code == kNoMapping) return std::nullopt;
    if (code >= 0x100) *end++ = static_cast<char>(code >> 8);
    *end++ = static_cast<char>(code & 0xFF);
  }
  out.resize(end - out.data());
  return out;
}

std::string Cp932Codec::Decode(std::string_view cp932) {
  const Cp932Tables& tables = Tables();
  // At most three UTF-8 bytes for each byte (a replacement character).
  std::string out(cp932.size() * 3, '\0');
  char* end = out.data();
  for (size_t pos = 0; pos < cp932.size();) {
    const auto first = static_cast<unsigned char>(cp932[pos]);
    uint16_t codePoint;
    if (CharLength(cp932, pos) == 2) {
      codePoint = tables.pair[first << 8 | static_cast<unsigned char>(cp932[pos + 1])];
      pos += 2;
    } else {
      codePoint = tables.single[first];
      pos += 1;
    }
    end = PutUtf8(end, codePoint == kNoMapping ? kReplacement : codePoint);
  }
  out.resize(end - out.data());
  return out;
}

bool Cp932Codec::IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<size_t> Cp932Codec::ByteCount(std::string_view utf8) {
  const Cp932Tables& tables = Tables();
  size_t count = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    const uint16_t code = CodeOf(tables, NextCodePoint(utf8, pos));
    if (code == kNoMapping) return std::nullopt;
    count += CodeLength(code);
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
  const Cp932Tables& tables = Tables();
  size_t end = 0;
  size_t count = 0;
  while (end < utf8.size()) {
    size_t next = end;
    const uint16_t code = CodeOf(tables, NextCodePoint(utf8, next));
    if (code == kNoMapping || count + CodeLength(code) > maxBytes) break;
    count += CodeLength(code);
    end = next;
  }
  return std::string(utf8.substr(0, end));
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
