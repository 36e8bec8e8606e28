#include "platform/cp932_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// One descriptor per direction and thread: opening one loads a conversion module and
// costs far more than a short conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as fits; returns 0 or the errno that stopped it.
  int Run(const char** in, size_t* inLeft, char** out, size_t* outLeft) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return iconv(cd_, const_cast<char**>(in), inLeft, out, outLeft) == static_cast<size_t>(-1)
               ? errno
               : 0;
  }

 private:
  iconv_t cd_;
};

Converter& Encoder() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& Decoder() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

// Characters the office's texts use in their Unicode form that CP932 only knows as the
// full-width forms.
struct Substitute {
  std::string_view utf8;
  std::string_view cp932;
};
constexpr Substitute kSubstitutes[] = {
    {"\xE3\x80\x9C", "\x81\x60"},  // 〜 U+301C -> ～
    {"\xE2\x88\x92", "\x81\x7C"},  // − U+2212 -> －
};

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

enum class EncodeStop { kDone, kFull, kRefused };

// Encodes into *out until the input ends, maxBytes would be exceeded (never mid-character)
// or a character has no CP932 form. *consumed is the UTF-8 length encoded.
EncodeStop EncodeUpTo(std::string_view utf8, size_t maxBytes, std::string* out,
                      size_t* consumed) {
  // CP932 never takes more bytes than UTF-8 for the same text.
  Converter& encoder = Encoder();
  if (!encoder.ok()) {
    out->clear();
    *consumed = 0;
    return EncodeStop::kRefused;
  }
  const size_t capacity = std::min(maxBytes, utf8.size());
  out->resize(capacity);
  const char* in = utf8.data();
  size_t inLeft = utf8.size();
  char* dest = out->data();
  size_t outLeft = capacity;
  EncodeStop stop = EncodeStop::kDone;
  while (stop == EncodeStop::kDone && inLeft > 0) {
    int err = encoder.Run(&in, &inLeft, &dest, &outLeft);
    if (err == 0) break;
    if (err == E2BIG) {
      stop = EncodeStop::kFull;
      break;
    }
    std::string_view rest(in, inLeft);
    const auto* sub = std::find_if(std::begin(kSubstitutes), std::end(kSubstitutes),
                                   [&](const Substitute& s) { return rest.starts_with(s.utf8); });
    if (sub == std::end(kSubstitutes)) {
      stop = EncodeStop::kRefused;
    } else if (outLeft < sub->cp932.size()) {
      stop = EncodeStop::kFull;
    } else {
      std::memcpy(dest, sub->cp932.data(), sub->cp932.size());
      dest += sub->cp932.size();
      outLeft -= sub->cp932.size();
      in += sub->utf8.size();
      inLeft -= sub->utf8.size();
    }
  }
  out->resize(capacity - outLeft);
  *consumed = utf8.size() - inLeft;
  return stop;
}

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// Length of the character at text[i]: 2 for a lead byte with a byte after it.
size_t CharLength(std::string_view text, size_t i) {
  return Cp932Codec::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2
                                                                                             : 1;
}

}  // namespace

std::optional<std::string> Cp932Codec::Encode(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  size_t consumed = 0;
  if (EncodeUpTo(utf8, utf8.size(), &out, &consumed) != EncodeStop::kDone) return std::nullopt;
  return out;
}

std::string Cp932Codec::Decode(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  // A CP932 byte becomes at most three UTF-8 bytes.
  std::string out(cp932.size() * 3, '\0');
  const char* in = cp932.data();
  size_t inLeft = cp932.size();
  char* dest = out.data();
  size_t outLeft = out.size();
  Converter& decoder = Decoder();
  while (inLeft > 0) {
    if (decoder.ok() && decoder.Run(&in, &inLeft, &dest, &outLeft) == 0) break;
    // An unmapped pair is skipped whole; a lead byte before a byte that cannot trail it
    // leaves that byte to be read again.
    size_t at = cp932.size() - inLeft;
    size_t skip = CharLength(cp932, at);
    if (skip == 2 && !IsTrailByte(static_cast<unsigned char>(cp932[at + 1]))) skip = 1;
    std::memcpy(dest, kReplacement.data(), kReplacement.size());
    dest += kReplacement.size();
    outLeft -= kReplacement.size();
    in += skip;
    inLeft -= skip;
  }
  out.resize(out.size() - outLeft);
  return out;
}

bool Cp932Codec::IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<size_t> Cp932Codec::ByteCount(std::string_view utf8) {
  if (IsAscii(utf8)) return utf8.size();
  auto encoded = Encode(utf8);
  if (!encoded) return std::nullopt;
  return encoded->size();
}

std::string Cp932Codec::CutBytes(std::string_view cp932, size_t maxBytes) {
  size_t end = 0;
  while (end < cp932.size()) {
    size_t length = CharLength(cp932, end);
    if (end + length > maxBytes) break;
    end += length;
  }
  return std::string(cp932.substr(0, end));
}

std::string Cp932Codec::CutUtf8(std::string_view utf8, size_t maxBytes) {
  if (IsAscii(utf8)) return std::string(utf8.substr(0, std::min(maxBytes, utf8.size())));
  std::string out;
  size_t consumed = 0;
  EncodeUpTo(utf8, maxBytes, &out, &consumed);
  return std::string(utf8.substr(0, consumed));
}

int Cp932Codec::CompareMultiByte(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    auto value = [](std::string_view text, size_t* at) {
      size_t length = CharLength(text, *at);
      unsigned v = static_cast<unsigned char>(text[*at]);
      if (length == 2) v = v * 256 + static_cast<unsigned char>(text[*at + 1]);
      *at += length;
      return v;
    };
    unsigned x = value(a, &i);
    unsigned y = value(b, &j);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}
