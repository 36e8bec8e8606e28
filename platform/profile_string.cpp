#include "platform/profile_string.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/clock.h"
#include "platform/cp932_codec.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

// Another writer holds a settings file only for one read-modify-write; about 5 s in all.
constexpr int kLockAttempts = 500;
constexpr auto kLockPause = std::chrono::milliseconds(10);

constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// CP932 texts equal ignoring the case of ASCII letters; trail bytes that look like letters
// belong to their double-byte character and compare exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Cp932Codec::IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

// Position of the first single-byte c in a CP932 text, or npos.
size_t FindSingleByte(std::string_view text, char c) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return i;
    if (Cp932Codec::IsLeadByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return std::string_view::npos;
}

struct Line {
  size_t begin = 0;  // content is [begin, end)
  size_t end = 0;
  size_t next = 0;  // after the line end (== end when the last line has none)
};

// Lines end at CR LF, LF or a lone CR.
bool NextLine(std::string_view text, size_t* pos, Line* line) {
  if (*pos >= text.size()) return false;
  line->begin = *pos;
  size_t end = *pos;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  line->end = end;
  if (end < text.size()) {
    end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
  }
  line->next = end;
  *pos = end;
  return true;
}

// The name of a "[section]" line (without "]" up to the line end).
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  return Trim(line.substr(0, FindSingleByte(line, ']')));
}

struct Entry {
  std::string_view key;
  size_t valueBegin = 0;  // offsets inside the line of the trimmed value
  size_t valueEnd = 0;
};

size_t LeadingBlanks(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  return n;
}

// A "key=value" line; comments (";") and lines without "=" are none.
std::optional<Entry> KeyLine(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.empty() || text.front() == ';') return std::nullopt;
  size_t equals = line.find('=');  // '=' is never a trail byte
  if (equals == std::string_view::npos) return std::nullopt;
  Entry entry;
  entry.key = Trim(line.substr(0, equals));
  std::string_view after = line.substr(equals + 1);
  entry.valueBegin = equals + 1 + LeadingBlanks(after);
  entry.valueEnd = entry.valueBegin + Trim(after).size();
  return entry;
}

// Where a key lies in a file, and where a new key of its section would go.
struct Match {
  bool sectionFound = false;
  Line lastOfSection;  // its last key line, or its header when it has none
  bool keyFound = false;
  size_t valueBegin = 0;  // file offsets of the trimmed value
  size_t valueEnd = 0;
  size_t lineEnd = 0;  // end of the key line's content
};

// The first key line of a matching section wins; a new key goes into the first such section.
Match Find(std::string_view text, std::string_view section, std::string_view key) {
  Match match;
  bool inSection = false;
  bool inFirstSection = false;
  size_t pos = 0;
  Line line;
  while (NextLine(text, &pos, &line)) {
    std::string_view content = text.substr(line.begin, line.end - line.begin);
    if (auto name = SectionName(content)) {
      inSection = EqualsIgnoringCase(*name, section);
      inFirstSection = inSection && !match.sectionFound;
      if (inFirstSection) {
        match.sectionFound = true;
        match.lastOfSection = line;
      }
      continue;
    }
    if (!inSection) continue;
    auto entry = KeyLine(content);
    if (!entry) continue;
    if (inFirstSection) match.lastOfSection = line;
    if (EqualsIgnoringCase(entry->key, key)) {
      match.keyFound = true;
      match.valueBegin = line.begin + entry->valueBegin;
      match.valueEnd = line.begin + entry->valueEnd;
      match.lineEnd = line.end;
      return match;
    }
  }
  return match;
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value;
}

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char chunk[16384];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return bytes;
}

// The CP932 value of a key (trimmed, quotes stripped), nullopt when it is missing.
std::optional<std::string> LookUp(const std::string& section, const std::string& key,
                                  const std::string& file) {
  std::string path = ProfilePath(file);
  if (path.empty()) return std::nullopt;
  auto sectionBytes = Cp932Codec::Encode(section);
  auto keyBytes = Cp932Codec::Encode(key);
  if (!sectionBytes || !keyBytes) return std::nullopt;
  auto text = ReadFileBytes(path);
  if (!text) return std::nullopt;
  Match match = Find(*text, *sectionBytes, *keyBytes);
  if (!match.keyFound) return std::nullopt;
  std::string_view value(text->data() + match.valueBegin, match.valueEnd - match.valueBegin);
  return std::string(StripQuotes(value));
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The file's content with the key set to value.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  Match match = Find(text, section, key);
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (match.keyFound) {
    // The line keeps what stands before the old value, and its line end.
    out.append(text.substr(0, match.valueBegin));
    out.append(value);
    out.append(text.substr(match.lineEnd));
    return out;
  }
  // Text up to a point; a last line without its line end gets one before anything follows.
  auto appendUpTo = [&](size_t at) {
    out.append(text.substr(0, at));
    if (at > 0 && text[at - 1] != '\n' && text[at - 1] != '\r') out.append(kLineEnd);
  };
  std::string keyLine;
  keyLine.append(key).append("=").append(value).append(kLineEnd);
  if (match.sectionFound) {
    appendUpTo(match.lastOfSection.next);
    out.append(keyLine);
    out.append(text.substr(match.lastOfSection.next));
    return out;
  }
  appendUpTo(text.size());
  out.append("[").append(section).append("]").append(kLineEnd);
  out.append(keyLine);
  return out;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A temporary copy that a writer killed before its rename left behind; a later writer,
// holding the lock, takes it away once it is this old (a younger one may belong to a writer
// on a PC that the lock does not reach).
constexpr std::time_t kStaleTemporarySeconds = 10 * 60;

bool RemoveIfStale(const std::string& temp) {
  struct stat st;
  return lstat(temp.c_str(), &st) == 0 && Clock::Now() - st.st_mtime >= kStaleTemporarySeconds &&
         unlink(temp.c_str()) == 0;
}

// Writes bytes to a new file beside path with the given mode; returns its name or "".
// The writer holding the lock takes path + ".tmp", so that what a killed writer left is
// found there; names of its own are the way round a copy that is not stale yet.
std::string WriteTemporary(const std::string& path, std::string_view bytes, mode_t mode) {
  static std::atomic<unsigned> counter{0};
  bool staleRemoved = false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = attempt == 0 ? path + ".tmp"
                                    : path + "." + std::to_string(getpid()) + "." +
                                          std::to_string(counter.fetch_add(1)) + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
      if (errno != EEXIST) return {};
      if (attempt == 0 && !staleRemoved && RemoveIfStale(temp)) {
        staleRemoved = true;
        attempt = -1;  // the shared name is free again
      }
      continue;
    }
    // Synced before the rename, so that a crash leaves the old file or the new one whole.
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fdatasync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok) return temp;
    unlink(temp.c_str());
    return {};
  }
  return {};
}

bool IsBareName(const std::string& file) { return file.find(kPathSeparator) == std::string::npos; }

// The machine settings folder stands in for the Windows directory, which always exists:
// on a new PC it is made by the first write.
bool MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error;
}

bool OpenLocked(const std::string& path, SharedFile* file) {
  const unsigned flags = kModeReadWrite | kShareExclusive | kModeCreate | kModeNoTruncate;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    int error = kErrorNone;
    if (file->Open(path, flags, &error)) return true;
    if (error != kErrorSharingViolation) return false;
    std::this_thread::sleep_for(kLockPause);
  }
  return false;
}

}  // namespace

std::string ProfilePath(const std::string& file) {
  if (file.empty()) return {};
  if (!IsBareName(file)) return file;
  return JoinPath(MachineSettingsFolder(), file);
}

std::string ReadProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& file,
                              size_t bufferSize) {
  if (bufferSize == 0) return {};
  auto value = LookUp(section, key, file);
  if (!value) return Cp932Codec::CutUtf8(defaultValue, bufferSize - 1);
  return Cp932Codec::Decode(Cp932Codec::CutBytes(*value, bufferSize - 1));
}

int ReadProfileInt(const std::string& section, const std::string& key, int defaultValue,
                   const std::string& file) {
  auto value = LookUp(section, key, file);
  // An empty value reads as the default, as the original profile functions do.
  if (!value || value->empty()) return defaultValue;
  std::string_view text = *value;
  text.remove_prefix(LeadingBlanks(text));
  if (text.empty()) return 0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Overlong numbers wrap around as they did in the original.
  uint32_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int>(negative ? 0u - number : number);
}

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& file) {
  std::string path = ProfilePath(file);
  if (path.empty() || section.empty() || key.empty()) return false;
  auto sectionBytes = Cp932Codec::Encode(section);
  auto keyBytes = Cp932Codec::Encode(key);
  auto valueBytes = Cp932Codec::Encode(value);
  if (!sectionBytes || !keyBytes || !valueBytes) return false;
  // A line break would turn one value into several lines of the file.
  if (HasLineBreak(*sectionBytes) || HasLineBreak(*keyBytes) || HasLineBreak(*valueBytes)) {
    return false;
  }

  if (IsBareName(file) && !MakeFolder(FolderOf(path))) return false;
  SharedFile locked;
  if (!OpenLocked(path, &locked)) return false;
  std::string text;
  struct stat st;
  if (!locked.ReadAll(&text) || fstat(locked.Descriptor(), &st) != 0) return false;
  std::string updated = WithValue(text, *sectionBytes, *keyBytes, *valueBytes);
  std::string temp = WriteTemporary(path, updated, st.st_mode & 07777);
  if (temp.empty()) return false;
  // Replaced while still locked: a writer waiting on the old file finds it replaced and
  // opens the new one.
  if (!ReplaceFileAtomically(temp, path)) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

bool WriteProfileInt(const std::string& section, const std::string& key, int value,
                     const std::string& file) {
  return WriteProfileString(section, key, std::to_string(value), file);
}

}  // namespace qor
