#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A text file of CP932 lines, each ended by CR LF, newest first: the caller list
// "telfrom.qor" and the destination lists "dest.qor". Entries are UTF-8 here; they need not
// be unique; a missing file is an empty list.
namespace qor {

class TextLineList {
 public:
  // The longest list the format holds: 9999 entries of the longest text an entry takes (a
  // caller's name, 50 bytes) with its CR LF. A longer file is not read.
  static constexpr int64_t kMostBytes = 9999 * (50 + 2);

  // The entries in file order. A file that is missing, cannot be opened or is longer than
  // kMostBytes gives none.
  static std::vector<std::string> LoadTextLineList(const std::string& path);
  // The same, but nullopt for a file that exists and cannot be read, so that an editor of
  // the whole list does not write an empty one over it.
  static std::optional<std::vector<std::string>> ReadTextLineList(const std::string& path);

  // Puts entry first, holding the list from its read to its replace so that concurrent
  // additions all stay. The previous list is kept as the backup (extension ".sav") and the
  // new one as the temporary file (".tmp"); both stay in the folder. Every file is replaced
  // whole (FileReplacement). False when the list was left as it was: an entry without a
  // CP932 form or with a line break, a backup or temporary file that could not be written,
  // or an existing list that could not be held or read.
  static bool PrependTextLine(const std::string& path, const std::string& entry);

  // Replaces the file whole by the entries in order, holding it as PrependTextLine does.
  // False, with the file as it was, when an entry has no CP932 form or a line break, or the
  // file could not be held or the new one written.
  static bool WriteTextLineList(const std::string& path, const std::vector<std::string>& entries);

  // The list's path with its extension replaced ("telfrom.qor" -> "telfrom.sav").
  static std::string SiblingPath(const std::string& path, const std::string& extension);
};

}  // namespace qor
