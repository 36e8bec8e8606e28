/*
 * Times settings file access and the CP932 conversion of a single line. Each file benchmark owns a
 * SettingsFile, which writes its file before the timing and removes the folder afterwards. The two
 * 200-key benchmarks go through PairedRead, which checks that ReadProfileString and a minimal
 * read-and-scan loop agree on the value before bench::RunPaired times them in alternation. The
 * rest time one call each, without a counterpart.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bench/paired_rounds.h"
#include "platform/cp932_codec.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

namespace fs = std::filesystem;

// A settings file with the given sections of keys Key<n>=<n * 37>, numbered through, in a
// fresh folder removed at the end.
class SettingsFile {
 public:
  SettingsFile(std::initializer_list<const char*> sections, int keysPerSection,
               const char* tail = "") {
    // The process id keeps parallel runs apart, and the counter keeps apart the files of one run.
    dir_ = fs::temp_directory_path() /
           ("qor-profile-bench-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
    fs::create_directories(dir_);
    path_ = (dir_ / "qor.ini").string();
    std::ofstream out(path_, std::ios::binary);
    int key = 0;
    for (const char* section : sections) {
      out << "[" << section << "]\r\n";
      // The key number runs on across sections: with eight sections of 25, Section7 holds Key175
      // to Key199.
      for (int i = 0; i < keysPerSection; ++i, ++key) out << "Key" << key << "=" << key * 37 << "\r\n";
    }
    // No header follows, so the tail belongs to the last section. The stream closes when the
    // constructor ends, which puts the whole file in place before the first read.
    out << tail;
  }
  ~SettingsFile() { fs::remove_all(dir_); }
  const std::string& path() const { return path_; }

 private:
  static inline int count_ = 0;
  fs::path dir_;
  std::string path_;
};

// A user settings file of about 60 lines in six sections.
SettingsFile UserSettings() {
  // The object is built directly in the caller's variable. A copy would share the folder, and the
  // first destructor to run would delete it for both.
  return SettingsFile({"Environment", "Timer", "Sound", "Mail", "Cale", "Autoexec"}, 9,
                      "EndText=\x82\xA8\x94\xE6\x82\xEA\x97\x6C\x82\xC5\x82\xB5\x82\xBD\r\n");
}

// The caller must make sure that a has at least b.size() characters. Setting bit 20 hex turns K
// (4B) into k (6B) and leaves digits as they are, which suits the names used here.
bool SameIgnoringCase(const char* a, std::string_view b) {
  for (char c : b) {
    if ((*a | 0x20) != (c | 0x20)) return false;
    ++a;
  }
  return true;
}

// The twin: open, fstat, one read, close, and a plain loop over the lines.
std::string TwinRead(const std::string& path, std::string_view section, std::string_view key) {
  // A file larger than this reads as empty. The 200-key file stays below 2,700 bytes.
  char buffer[16384];
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_size > static_cast<off_t>(sizeof buffer)) return {};
  const ssize_t length = read(fd, buffer, static_cast<size_t>(st.st_size));
  close(fd);
  if (length < 0) return {};
  bool inSection = false;
  const char* const end = buffer + length;
  for (const char* p = buffer; p < end;) {
    const char* const line = p;
    while (p < end && *p != '\r' && *p != '\n') ++p;
    // The size excludes the line end. The loop after it skips a whole run of CR and LF, so CR LF
    // counts as one break and blank lines disappear.
    const size_t size = static_cast<size_t>(p - line);
    while (p < end && (*p == '\r' || *p == '\n')) ++p;
    if (size > 0 && *line == '[') {
      // The length test comes first, as SameIgnoringCase relies on it: [Section7] has 10
      // characters, 8 for the name and 2 for the brackets. Each header sets the flag anew, so the
      // next section ends the search in this one.
      inSection = size == section.size() + 2 && SameIgnoringCase(line + 1, section);
    } else if (inSection && size > key.size() && line[key.size()] == '=' &&
               SameIgnoringCase(line, key)) {
      // The first match wins and its value is taken untrimmed. In Key199=7363 the equals sign is
      // at index 6, so the value starts at 7.
      return std::string(line + key.size() + 1, line + size);
    }
  }
  return {};
}

void PairedRead(benchmark::State& state, const char* section, const char* key) {
  // 200 keys in eight sections of 25.
  const SettingsFile file({"Section0", "Section1", "Section2", "Section3", "Section4", "Section5",
                           "Section6", "Section7"},
                          25);
  if (TwinRead(file.path(), section, key) != ReadProfileString(section, key, "", file.path())) {
    state.SkipWithError("the twin reads another value");
  }
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(ReadProfileString(section, key, "", file.path())); },
      [&] { benchmark::DoNotOptimize(TwinRead(file.path(), section, key)); }, 8);
}

// The key is on the second line, so the twin's scan ends almost at once and the cost of opening
// and reading the file dominates. The lower-case names also make the match depend on ignoring
// case.
void BM_ProfileFirstOf200Keys(benchmark::State& state) { PairedRead(state, "section0", "key0"); }
BENCHMARK(BM_ProfileFirstOf200Keys)->UseManualTime();

void BM_ProfileLastOf200Keys(benchmark::State& state) {
  // This is the last line of the file, so the twin scans all 208 lines.
  PairedRead(state, "section7", "key199");
}
BENCHMARK(BM_ProfileLastOf200Keys)->UseManualTime();

const std::string kLine = "2024/05/01 10:30 会議室Ａで定例会議（営業部・開発部）〜12:00";

void BM_ReadProfileString(benchmark::State& state) {
  const SettingsFile file = UserSettings();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadProfileString("autoexec", "endtext", "", file.path()));
  }
}
BENCHMARK(BM_ReadProfileString);

void BM_ReadProfileInt(benchmark::State& state) {
  const SettingsFile file = UserSettings();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadProfileInt("Cale", "Key53", 0, file.path()));
  }
}
BENCHMARK(BM_ReadProfileInt);

void BM_WriteProfileString(benchmark::State& state) {
  const SettingsFile file = UserSettings();
  int n = 0;
  for (auto _ : state) {
    // The value runs from 1 to 99 and then to 0, so no call writes the value that the call before
    // it wrote.
    benchmark::DoNotOptimize(
        WriteProfileInt("Timer", "MailCheckSec", ++n % 100, file.path()));
  }
}
BENCHMARK(BM_WriteProfileString);

void BM_EncodeLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Encode(kLine));
}
BENCHMARK(BM_EncodeLine);

void BM_DecodeLine(benchmark::State& state) {
  // Encoded once outside the loop, so that the decoding alone is timed.
  const std::string bytes = *Cp932Codec::Encode(kLine);
  for (auto _ : state) benchmark::DoNotOptimize(Cp932Codec::Decode(bytes));
}
BENCHMARK(BM_DecodeLine);

}  // namespace
}  // namespace qor
