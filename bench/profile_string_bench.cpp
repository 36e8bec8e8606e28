#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp932_codec.h"
#include "platform/profile_string.h"

namespace {

namespace fs = std::filesystem;

// A user settings file of about 60 lines in six sections.
class SettingsFile {
 public:
  SettingsFile() {
    dir_ = fs::temp_directory_path() / ("qor-profile-bench-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "qor.ini").string();
    std::ofstream out(path_, std::ios::binary);
    for (const char* section : {"Environment", "Timer", "Sound", "Mail", "Cale", "Autoexec"}) {
      out << "[" << section << "]\r\n";
      for (int i = 0; i < 9; ++i) out << "Key" << i << "=" << (i * 37) << "\r\n";
    }
    out << "EndText=\x82\xA8\x94\xE6\x82\xEA\x97\x6C\x82\xC5\x82\xB5\x82\xBD\r\n";
  }
  ~SettingsFile() { fs::remove_all(dir_); }
  const std::string& path() const { return path_; }

 private:
  fs::path dir_;
  std::string path_;
};

const std::string kLine = "2024/05/01 10:30 会議室Ａで定例会議（営業部・開発部）〜12:00";

void BM_ReadProfileString(benchmark::State& state) {
  SettingsFile file;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qor::ReadProfileString("autoexec", "endtext", "", file.path()));
  }
}
BENCHMARK(BM_ReadProfileString);

void BM_ReadProfileInt(benchmark::State& state) {
  SettingsFile file;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qor::ReadProfileInt("Cale", "Key8", 0, file.path()));
  }
}
BENCHMARK(BM_ReadProfileInt);

void BM_WriteProfileString(benchmark::State& state) {
  SettingsFile file;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        qor::WriteProfileInt("Timer", "MailCheckSec", ++n % 100, file.path()));
  }
}
BENCHMARK(BM_WriteProfileString);

void BM_EncodeLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Encode(kLine));
}
BENCHMARK(BM_EncodeLine);

void BM_DecodeLine(benchmark::State& state) {
  const std::string bytes = *Cp932Codec::Encode(kLine);
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Decode(bytes));
}
BENCHMARK(BM_DecodeLine);

}  // namespace
