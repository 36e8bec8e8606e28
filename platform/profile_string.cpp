#include "platform/profile_string.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/cp932_codec.h"
#include "platform/cp932_tables.h"
#include "platform/file_replacement.h"
#include "platform/folders.h"
#include "platform/path_at.h"
#include "platform/paths.h"
#include "platform/settings_file_cache.h"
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
    if (cp932::IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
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
    if (cp932::IsLeadByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return std::string_view::npos;
}

struct Line {
  size_t begin = 0;  // content is [begin, end)
  size_t end = 0;
  size_t next = 0;  // after the line end (== end when the last line has none)
};

bool HasByte(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

// Where the content of a line from pos ends: at its CR or LF, or at the end of the text.
// Eight bytes at a time, as most settings lines are longer than that.
size_t ContentEnd(std::string_view text, size_t pos) {
  const char* const bytes = text.data();
  for (std::uint64_t word; text.size() - pos >= sizeof word; pos += sizeof word) {
    std::memcpy(&word, bytes + pos, sizeof word);
    if (HasByte(word, '\r') || HasByte(word, '\n')) break;
  }
  while (pos < text.size() && bytes[pos] != '\r' && bytes[pos] != '\n') ++pos;
  return pos;
}

// Lines end at CR LF, LF or a lone CR.
size_t NextLineStart(std::string_view text, size_t contentEnd) {
  if (contentEnd >= text.size()) return contentEnd;
  const bool crLf = text[contentEnd] == '\r' && contentEnd + 1 < text.size() &&
                    text[contentEnd + 1] == '\n';
  return contentEnd + (crLf ? 2 : 1);
}

size_t LeadingBlanks(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  return n;
}

// The name of a "[section]" line from its "[" (without "]" up to the line end).
std::string_view SectionName(std::string_view fromBracket) {
  fromBracket.remove_prefix(1);
  return Trim(fromBracket.substr(0, FindSingleByte(fromBracket, ']')));
}

// Where a key lies in a file, and where a new key of its section would go.
struct Match {
  bool sectionFound = false;
  Line lastOfSection;  // its last key line, or its header when it has none (when asked for)
  bool keyFound = false;
  size_t valueBegin = 0;  // file offsets of the trimmed value
  size_t valueEnd = 0;
  size_t lineEnd = 0;  // end of the key line's content
};

// A key line is "key=value" outside comments (";"); its key is what stands before its first
// "=", trimmed. The first key line of a matching section wins; a new key goes into the first
// such section, after its last key line, which is found only when placeNewKey is set.
// Lines are taken as they come, with nothing allocated for them.
Match Find(std::string_view text, std::string_view section, std::string_view key,
           bool placeNewKey) {
  Match match;
  // A key with "=" or with blanks at its ends is the key of no line.
  const bool keyCanMatch = key.find('=') == std::string_view::npos && Trim(key) == key;
  bool inSection = false;
  bool inFirstSection = false;
  for (size_t pos = 0; pos < text.size();) {
    Line line;
    line.begin = pos;
    const size_t first = pos + LeadingBlanks(text.substr(pos));
    line.end = ContentEnd(text, first);
    line.next = NextLineStart(text, line.end);
    pos = line.next;
    if (first == line.end) continue;
    const std::string_view content = text.substr(first, line.end - first);
    if (content.front() == '[') {
      inSection = EqualsIgnoringCase(SectionName(content), section);
      inFirstSection = inSection && !match.sectionFound;
      if (inFirstSection) {
        match.sectionFound = true;
        match.lastOfSection = line;
      }
      continue;
    }
    if (!inSection || content.front() == ';') continue;
    if (keyCanMatch && content.size() > key.size() &&
        EqualsIgnoringCase(content.substr(0, key.size()), key)) {
      const size_t equals = key.size() + LeadingBlanks(content.substr(key.size()));
      if (equals < content.size() && content[equals] == '=') {
        const std::string_view value = Trim(content.substr(equals + 1));
        match.keyFound = true;
        match.valueBegin = static_cast<size_t>(value.data() - text.data());
        match.valueEnd = match.valueBegin + value.size();
        match.lineEnd = line.end;
        return match;
      }
    }
    if (placeNewKey && inFirstSection && content.find('=') != std::string_view::npos) {
      match.lastOfSection = line;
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

// The CP932 value of a key (trimmed, quotes stripped), nullopt when it is missing.
std::optional<std::string> LookUp(const std::string& section, const std::string& key,
                                  const std::string& file) {
  std::string path = ProfilePath(file);
  if (path.empty()) return std::nullopt;
  auto sectionBytes = Cp932Codec::Encode(section);
  auto keyBytes = Cp932Codec::Encode(key);
  if (!sectionBytes || !keyBytes) return std::nullopt;
  const std::shared_ptr<const std::string> bytes = SettingsFileCache::Read(path);
  if (!bytes) return std::nullopt;
  const std::string_view text = *bytes;
  Match match = Find(text, *sectionBytes, *keyBytes, false);
  if (!match.keyFound) return std::nullopt;
  return std::string(
      StripQuotes(text.substr(match.valueBegin, match.valueEnd - match.valueBegin)));
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The file's content with the key set to value.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  Match match = Find(text, section, key, true);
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
  if (!locked.ReadAll(&text)) return false;
  // What a writer killed before its rename left goes once it is ten minutes old.
  RemoveStaleReplacements({path});
  // Replaced while still locked: a writer waiting on the old file finds it replaced and
  // opens the new one.
  return ReplaceFileWhole(path, WithValue(text, *sectionBytes, *keyBytes, *valueBytes));
}

bool WriteProfileInt(const std::string& section, const std::string& key, int value,
                     const std::string& file) {
  return WriteProfileString(section, key, std::to_string(value), file);
}

}  // namespace qor
