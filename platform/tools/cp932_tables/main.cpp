// cp932_tables OUTPUT: writes the C++ source of the CP932 tables (platform/cp932_tables.h)
// from the system's CP932 converter. Run by the build; the output is never committed.
// Exit status: 0 written, 1 no converter or it maps ASCII otherwise, 2 wrong arguments,
// 3 the output cannot be written.

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp932_tables.h"

namespace qor::cp932 {
namespace {

// Characters typed in a form that CP932 writes with another character's code.
struct EncodeSubstitute {
  char32_t from;
  char32_t as;
};
constexpr EncodeSubstitute kEncodeSubstitutes[] = {
    {0x301C, 0xFF5E},  // 〜 as ～
    {0x2212, 0xFF0D},  // − as －
};

constexpr char32_t kNoCharacter = 0xFFFFFFFF;

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The bytes of one unit converted completely; empty when it does not convert.
  std::string Convert(const std::string& in) {
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char out[8];
    char* outPtr = out;
    size_t outLeft = sizeof out;
    if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
        inLeft != 0) {
      return {};
    }
    return std::string(out, sizeof out - outLeft);
  }

 private:
  iconv_t handle_;
};

// The code point of a CP932 unit; kNoCharacter when it has none in the basic plane.
char32_t Decoded(Converter& toUtf32, const std::string& unit) {
  const std::string out = toUtf32.Convert(unit);
  if (out.size() != 4) return kNoCharacter;
  char32_t codePoint = 0;
  for (int i = 3; i >= 0; --i) codePoint = codePoint << 8 | static_cast<unsigned char>(out[i]);
  return codePoint < 0xFFFF ? codePoint : kNoCharacter;
}

std::uint16_t Encoded(Converter& toCp932, char32_t codePoint) {
  const std::string in{static_cast<char>(codePoint & 0xFF), static_cast<char>(codePoint >> 8),
                       '\0', '\0'};
  const std::string out = toCp932.Convert(in);
  const auto byte = [&out](size_t i) { return static_cast<unsigned char>(out[i]); };
  switch (out.size()) {
    case 1: return byte(0);
    case 2: return static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
    default: return kNoCode;
  }
}

struct Tables {
  std::array<std::uint32_t, 256> single{};
  std::array<std::uint8_t, 256> leadRow{};
  std::vector<std::array<std::uint32_t, 256>> pairs;
  std::array<std::uint16_t, 0x10000> encode{};
};

// False when the converter is missing or does not keep ASCII as it is, which the codec's
// fast paths take for granted.
bool Fill(Tables& tables) {
  Converter toUtf32("UTF-32LE", "CP932");
  Converter toCp932("CP932", "UTF-32LE");
  if (!toUtf32.IsOpen() || !toCp932.IsOpen()) return false;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto lead = static_cast<unsigned char>(byte);
    char32_t codePoint = IsLeadByte(lead) ? kNoCharacter : Decoded(toUtf32, std::string(1, lead));
    tables.single[byte] = Utf8Form(codePoint == kNoCharacter ? kReplacement : codePoint);
    if (!IsLeadByte(lead)) continue;
    std::array<std::uint32_t, 256>& row = tables.pairs.emplace_back();
    tables.leadRow[byte] = static_cast<std::uint8_t>(tables.pairs.size());
    for (unsigned trail = 0; trail < 256; ++trail) {
      if (!IsTrailByte(static_cast<unsigned char>(trail))) {
        row[trail] = kNotTrail;
        continue;
      }
      codePoint = Decoded(toUtf32, {static_cast<char>(lead), static_cast<char>(trail)});
      row[trail] = Utf8Form(codePoint == kNoCharacter ? kReplacement : codePoint);
    }
  }
  for (char32_t codePoint = 0; codePoint < 0x10000; ++codePoint) {
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    tables.encode[codePoint] = surrogate ? kNoCode : Encoded(toCp932, codePoint);
  }
  for (const EncodeSubstitute& substitute : kEncodeSubstitutes) {
    tables.encode[substitute.from] = tables.encode[substitute.as];
  }
  for (unsigned byte = 0; byte < 0x80; ++byte) {
    if (tables.single[byte] != Utf8Form(byte) || tables.encode[byte] != byte) return false;
  }
  return true;
}

template <typename Value, size_t N>
void PutRow(std::string& out, const std::array<Value, N>& values) {
  char number[16];
  for (size_t i = 0; i < N; ++i) {
    std::snprintf(number, sizeof number, "0x%0*X,", static_cast<int>(sizeof(Value) * 2),
                  static_cast<unsigned>(values[i]));
    out += (i % (32 / sizeof(Value)) == 0) ? "\n    " : " ";
    out += number;
  }
}

template <typename Value, size_t N>
void PutArray(std::string& out, const char* declaration, const std::array<Value, N>& values) {
  out += std::string("const ") + declaration + " = {";
  PutRow(out, values);
  out += "\n};\n\n";
}

template <typename Value, size_t N>
void PutRows(std::string& out, const char* declaration,
             const std::vector<std::array<Value, N>>& rows) {
  out += std::string("const ") + declaration + " = {";
  for (const auto& row : rows) {
    out += "\n  {";
    PutRow(out, row);
    out += "\n  },";
  }
  out += "\n};\n\n";
}

std::string Source(const Tables& tables) {
  // Block 0 maps nothing; every page with a mapped character gets a block of its own.
  std::array<std::uint8_t, 256> encodePage{};
  std::vector<std::array<std::uint16_t, 256>> blocks(1);
  blocks[0].fill(kNoCode);
  for (unsigned page = 0; page < 256; ++page) {
    std::array<std::uint16_t, 256> block;
    bool mapped = false;
    for (unsigned low = 0; low < 256; ++low) {
      block[low] = tables.encode[page << 8 | low];
      mapped = mapped || block[low] != kNoCode;
    }
    if (!mapped) continue;
    encodePage[page] = static_cast<std::uint8_t>(blocks.size());
    blocks.push_back(block);
  }
  std::string out =
      "// Generated by cp932_tables from the system's CP932 converter. Do not edit.\n"
      "#include \"platform/cp932_tables.h\"\n\n"
      "namespace qor::cp932 {\n\n";
  PutArray(out, "std::uint32_t kSingle[256]", tables.single);
  PutArray(out, "std::uint8_t kLeadRow[256]", tables.leadRow);
  PutRows(out, "std::uint32_t kPairs[][256]", tables.pairs);
  PutArray(out, "std::uint8_t kEncodePage[256]", encodePage);
  PutRows(out, "std::uint16_t kEncodeBlocks[][256]", blocks);
  out += "}  // namespace qor::cp932\n";
  return out;
}

// Written beside the target and renamed, so a failed run leaves no half file for the build.
bool WriteFile(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!(file << text) || !file.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace
}  // namespace qor::cp932

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cp932_tables OUTPUT\n", stderr);
    return 2;
  }
  auto tables = std::make_unique<qor::cp932::Tables>();
  if (!qor::cp932::Fill(*tables)) {
    std::fputs("cp932_tables: the system has no usable CP932 converter\n", stderr);
    return 1;
  }
  if (!qor::cp932::WriteFile(argv[1], qor::cp932::Source(*tables))) {
    std::fprintf(stderr, "cp932_tables: cannot write %s\n", argv[1]);
    return 3;
  }
  return 0;
}
