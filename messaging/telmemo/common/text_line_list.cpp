#include "messaging/telmemo/common/text_line_list.h"

#include <optional>

#include "framework/retry_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/text_split.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;
// The list held from its read to its replace, so that two additions never both start from
// the same old list; a missing list is created empty, which reads as the missing one.
constexpr unsigned kHoldFlags = kModeCreate | kModeNoTruncate | kModeReadWrite | kShareExclusive;

// The lines of the file: every entry in CP932 followed by CR LF. nullopt when an entry
// has no CP932 form or would break into two lines.
std::optional<std::string> StoredLines(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const std::string& entry : entries) {
    if (entry.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    std::optional<std::string> encoded = Cp932Codec::Encode(entry);
    if (!encoded) return std::nullopt;
    bytes += *encoded + "\r\n";
  }
  return bytes;
}

// The list's bytes; "" for a missing list; nullopt when it exists but cannot be read or is
// longer than the format holds.
std::optional<std::string> ReadList(const std::string& path) {
  SharedFile file;
  int error = kErrorNone;
  std::string bytes;
  if (!OpenWithRetryNoFolder(file, path, kReadFlags, &error)) {
    if (error == kErrorFileNotFound) return bytes;
    return std::nullopt;
  }
  // Refused unread: a planted file of any size would cost its size in memory.
  if (file.Length() > TextLineList::kMostBytes || !file.ReadAll(&bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

std::string TextLineList::SiblingPath(const std::string& path, const std::string& extension) {
  const std::string current = ExtensionOf(path);
  return path.substr(0, path.size() - current.size()) + extension;
}

std::vector<std::string> TextLineList::LoadTextLineList(const std::string& path) {
  // Missing or unreadable, the list is shown empty, as the list boxes show it.
  return ReadTextLineList(path).value_or(std::vector<std::string>());
}

std::optional<std::vector<std::string>> TextLineList::ReadTextLineList(const std::string& path) {
  std::vector<std::string> entries;
  if (path.empty()) return entries;
  const std::optional<std::string> bytes = ReadList(path);
  if (!bytes) return std::nullopt;
  if (bytes->empty()) return entries;
  std::vector<std::string_view> lines = SplitAtEach(*bytes, '\n');
  // The line end of the last line leaves an empty piece behind it.
  if (lines.back().empty()) lines.pop_back();
  for (std::string_view line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    entries.push_back(Cp932Codec::Decode(line));
  }
  return entries;
}

bool TextLineList::PrependTextLine(const std::string& path, const std::string& entry) {
  const std::optional<std::string> line = StoredLines({entry});
  if (!line || path.empty()) return false;
  const bool existed = FileExists(path);
  SharedFile list;
  std::string old;
  // A list that exists but cannot be read now (or is longer than the format holds) is left
  // alone: rewriting it would drop every entry it holds.
  if (!OpenWithRetryNoFolder(list, path, kHoldFlags) || list.Length() > kMostBytes ||
      !list.ReadAll(&old)) {
    return false;
  }
  const std::string backup = SiblingPath(path, ".sav");
  const std::string temporary = SiblingPath(path, ".tmp");
  // What an addition killed before its renames left goes once it is ten minutes old.
  RemoveStaleReplacements({path, backup, temporary});
  if (existed && !ReplaceFileWhole(backup, old)) return false;
  const std::string updated = *line + old;
  if (!ReplaceFileWhole(temporary, updated) || !ReplaceFileWhole(path, updated)) return false;
  // The list is complete; the ".tmp" copy is only kept beside it for inspection.
  return true;
}

bool TextLineList::WriteTextLineList(const std::string& path,
                                     const std::vector<std::string>& entries) {
  const std::optional<std::string> bytes = StoredLines(entries);
  if (!bytes || path.empty()) return false;
  // Held as an addition holds it: a replace between an addition's read and its replace would
  // be undone by it, and additions waiting on the old file would no longer wait on each other.
  SharedFile list;
  return OpenWithRetryNoFolder(list, path, kHoldFlags) && ReplaceFileWhole(path, *bytes);
}

}  // namespace qor
