#pragma once

#include <optional>
#include <string>
#include <vector>

// A text file of CP932 lines, each ended by CR LF, newest first: the caller list
// "telfrom.qor" and the destination lists "dest.qor". Entries are UTF-8 here; they need not
// be unique; a missing file is an empty list.
namespace qor {

class TextLineList {
 public:
  // The entries in file order. A file that is missing or cannot be opened gives none.
  static std::vector<std::string> LoadTextLineList(const std::string& path);
  // The same, but nullopt for a file that exists and cannot be read, so that an editor of
  // the whole list does not write an empty one over it.
  static std::optional<std::vector<std::string>> ReadTextLineList(const std::string& path);

  // Puts entry first. The previous list is kept as the backup (extension ".sav") and the
  // new one is built in the temporary file (".tmp"); both stay in the folder. False when
  // the list was left as it was: an entry without a CP932 form or with a line break, a
  // backup or temporary file that could not be written, or an existing list that could
  // not be read.
  static bool PrependTextLine(const std::string& path, const std::string& entry);

  // Replaces the file by the entries in order. False when nothing was written (an entry
  // without a CP932 form or with a line break, a file that could not be created) or the
  // write failed.
  static bool WriteTextLineList(const std::string& path, const std::vector<std::string>& entries);

  // The list's path with its extension replaced ("telfrom.qor" -> "telfrom.sav").
  static std::string SiblingPath(const std::string& path, const std::string& extension);
};

}  // namespace qor
