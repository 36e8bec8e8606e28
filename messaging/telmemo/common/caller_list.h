#pragma once

#include <string>
#include <vector>

// The caller combo box of the telephone memo sender over the own "telfrom.qor": the
// entries of the file sorted, with the callers registered in this window ahead of them,
// newest first, until the list is next loaded.
namespace qor {

class CallerList {
 public:
  explicit CallerList(std::string path) : path_(std::move(path)) {}

  // The file's entries, sorted as the combo box sorts them (CP932 byte order).
  void Load();

  const std::vector<std::string>& Entries() const { return entries_; }
  // The index of the entry equal to text (exact comparison), or -1.
  int IndexOf(const std::string& text) const;
  bool IsEntry(const std::string& text) const { return IndexOf(text) >= 0; }

  // 登録: puts text (cut to the caller limit) first in the file and first in the list.
  // False when the file could not be changed; the list shows the entry all the same until
  // it is next loaded. An empty text changes nothing and gives false.
  bool Register(const std::string& text);

  // 削除 of the chosen entry (-1: none chosen, nothing changes): the file is rewritten with
  // every other entry in the order of the list, and the entry leaves the list. False when
  // the file could not be rewritten.
  bool Delete(int index);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> entries_;
};

}  // namespace qor
