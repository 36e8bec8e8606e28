#include <benchmark/benchmark.h>

#include <string>

#include "platform/cp932_codec.h"

namespace {

// A mail body of about 4 KB: Japanese lines with some ASCII, CR LF line ends.
std::string SampleBody() {
  std::string body;
  const std::string line = "１０時から第２会議室で打ち合わせです。資料 No.12 〜 No.15 を持参。\r\n";
  while (body.size() < 4096) body += line;
  return body;
}

void BM_Encode(benchmark::State& state) {
  const std::string body = SampleBody();
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Encode(body));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  const std::string stored = *Cp932Codec::Encode(SampleBody());
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Decode(stored));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stored.size()));
}
BENCHMARK(BM_Decode);

// An edit with a byte limit measures and cuts its text at every keystroke.
void BM_CutUtf8(benchmark::State& state) {
  const std::string body = SampleBody();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Cp932Codec::ByteCount(body));
    benchmark::DoNotOptimize(Cp932Codec::CutUtf8(body, 2000));
  }
}
BENCHMARK(BM_CutUtf8);

// Sorting a list view column compares short titles.
void BM_CompareMultiByte(benchmark::State& state) {
  const std::string a = *Cp932Codec::Encode("定例会議の議事録（第３回）");
  const std::string b = *Cp932Codec::Encode("定例会議の議事録（第４回）");
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::CompareMultiByte(a, b));
}
BENCHMARK(BM_CompareMultiByte);

}  // namespace
