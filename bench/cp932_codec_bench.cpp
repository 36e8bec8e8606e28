/*
 * Times Cp932Codec on mail-like Japanese text and on short titles. The two 1K benchmarks first
 * check that a table-driven loop gives the codec's own result, then pass both to bench::RunPaired,
 * which alternates their order and reports the ratio of the medians. The others time the codec
 * alone in a plain benchmark loop. All texts are built before the timing starts.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bench/paired_rounds.h"
#include "platform/cp932_codec.h"
#include "platform/cp932_tables.h"

namespace qor {
namespace {

// A mail body: Japanese lines with some ASCII, CR LF line ends.
std::string SampleBody(size_t size) {
  std::string body;
  // Whole lines of 94 UTF-8 bytes are added, so a size of 1024 gives 11 lines or 1034 bytes, and
  // no character is cut.
  const std::string line = "１０時から第２会議室で打ち合わせです。資料 No.12 〜 No.15 を持参。\r\n";
  while (body.size() < size) body += line;
  return body;
}

// The twins: plain loops over the same tables with the same result for every input (the
// same refusals and replacements), writing into a buffer that then becomes the string.
std::optional<std::string> TwinEncode(std::string_view utf8) {
  char buffer[4096];
  char* out = buffer;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    char32_t c = *p;
    if (c < 0x80) {
      ++p;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (end - p < 2 || (p[1] & 0xC0) != 0x80) return std::nullopt;
      c = (c & 0x1F) << 6 | (p[1] & 0x3F);
      p += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return std::nullopt;
      // For 時, the bytes E6 99 82, the three parts are 6000, 640 and 2 in hex, together U+6642.
      c = (c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
      // A smaller value would have fitted in two bytes. Such overlong forms are refused here, as
      // the lower bound C2 does for two-byte ones.
      if (c < 0x800) return std::nullopt;
      p += 3;
    } else {
      return std::nullopt;
    }
    // Four-byte leads were refused above, so c is at most FFFF: its high byte picks the block and
    // its low byte the entry, page 66 and entry 42 for U+6642.
    const std::uint16_t code = cp932::kEncodeBlocks[cp932::kEncodePage[c >> 8]][c & 0xFF];
    if (code == cp932::kNoCode) return std::nullopt;
    if (code > 0xFF) *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code);
  }
  return std::string(buffer, out);
}

std::string TwinDecode(std::string_view cp932) {
  char buffer[4096];
  char* out = buffer;
  const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
  const auto* end = p + cp932.size();
  while (p < end) {
    const unsigned row = cp932::kLeadRow[*p];
    std::uint32_t form;
    // A lead byte at the end of the input or before an invalid trail byte is decoded alone through
    // kSingle, so the byte after it gets its own turn. Row 0 means no lead byte, hence row - 1.
    if (row && end - p >= 2 && cp932::kPairs[row - 1][p[1]] != cp932::kNotTrail) {
      form = cp932::kPairs[row - 1][p[1]];
      p += 2;
    } else {
      form = cp932::kSingle[*p];
      ++p;
    }
    // An entry holds the UTF-8 bytes from its low byte up and their count in the top byte. All
    // four bytes are copied, but out moves by the count, so the next entry overwrites the surplus.
    std::memcpy(out, &form, sizeof form);
    out += form >> 24;
  }
  return std::string(buffer, out);
}

constexpr int kBatch = 16;

void BM_Cp932Encode1K(benchmark::State& state) {
  const std::string body = SampleBody(1024);
  if (TwinEncode(body) != Cp932Codec::Encode(body)) state.SkipWithError("the twin differs");
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(Cp932Codec::Encode(body)); },
      [&] { benchmark::DoNotOptimize(TwinEncode(body)); }, kBatch);
  // RunPaired divides the batch time by kBatch, so an iteration stands for one body.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_Cp932Encode1K)->UseManualTime();

void BM_Cp932Decode1K(benchmark::State& state) {
  const std::string stored = *Cp932Codec::Encode(SampleBody(1024));
  if (TwinDecode(stored) != Cp932Codec::Decode(stored)) state.SkipWithError("the twin differs");
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(Cp932Codec::Decode(stored)); },
      [&] { benchmark::DoNotOptimize(TwinDecode(stored)); }, kBatch);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stored.size()));
}
BENCHMARK(BM_Cp932Decode1K)->UseManualTime();

void BM_Encode(benchmark::State& state) {
  const std::string body = SampleBody(4096);
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Encode(body));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  const std::string stored = *Cp932Codec::Encode(SampleBody(4096));
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Decode(stored));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stored.size()));
}
BENCHMARK(BM_Decode);

// An edit with a byte limit measures and cuts its text at every keystroke.
void BM_CutUtf8(benchmark::State& state) {
  const std::string body = SampleBody(4096);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Cp932Codec::ByteCount(body));
    benchmark::DoNotOptimize(Cp932Codec::CutUtf8(body, 2000));
  }
}
BENCHMARK(BM_CutUtf8);

// Sorting a list view column compares short titles.
void BM_CompareMultiByte(benchmark::State& state) {
  // The titles share their first ten characters, so the comparison has to get past them to find
  // the difference.
  const std::string a = *Cp932Codec::Encode("定例会議の議事録（第３回）");
  const std::string b = *Cp932Codec::Encode("定例会議の議事録（第４回）");
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::CompareMultiByte(a, b));
}
BENCHMARK(BM_CompareMultiByte);

}  // namespace
}  // namespace qor
