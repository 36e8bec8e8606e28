#pragma once

#include <string>
#include <vector>

#include "main/launcher_entry.h"

// The launcher's entries as menu.qor and program.qor of the program folder hold them: the
// function entries first (entry i is the function entry of id i when menu.qor lists its ids
// in order), then the program entries in file order.
namespace qor {

class LauncherEntryList {
 public:
  static constexpr const char* kMenuFile = "menu.qor";
  static constexpr const char* kProgramFile = "program.qor";

  // Empties the list and reads both files of folder (without its final separator). Without
  // menu.qor the list gets the twelve function entries with empty rectangles. A file whose
  // length is not a whole number of records shows "<path>ファイルの形式が違います" and gives
  // -1, the list keeping what was built before it; otherwise 1.
  int LoadLauncherMenu(const std::string& folder);

  // Writes both files into the folder of the last load. False when a file could not be
  // written, and at once, writing nothing, when the last load did not read a file that was
  // there (a bad length or a read error): its entries are not all in memory, and writing
  // them would destroy the rest. On false, *failedPath (when given) names the file that was
  // not written, or the one that the last load did not read whole.
  bool SaveLauncherMenu(std::string* failedPath = nullptr) const;
  // What a save that gave false with failedPath tells the user.
  std::string SaveFailureText(const std::string& failedPath) const;

  // The first entry in list order that contains the point, or -1.
  int HitTestEntry(int x, int y) const;
  // The first entry in list order that shares a point with rect, or -1.
  int FindIntersectingEntry(const LauncherEntry::Rect& rect) const;

  // The right-button assignment of a rectangle to function id: the function entry of that
  // id (at index id when the ids are in order) gets it; a function entry missing from
  // menu.qor is added after the other function entries. False for an id outside 0..11.
  bool AssignFunctionRect(int id, const LauncherEntry::Rect& rect);
  void AddProgramEntry(const LauncherEntry::Rect& rect, const std::string& title,
                       const std::string& path);
  // Removes the entry at index (the editor's deletion of a program entry).
  void RemoveEntry(int index);

  int GetSize() const { return static_cast<int>(entries_.size()); }
  const LauncherEntry& GetAt(int index) const { return entries_[static_cast<size_t>(index)]; }
  LauncherEntry& GetAt(int index) { return entries_[static_cast<size_t>(index)]; }
  const std::vector<LauncherEntry>& Entries() const { return entries_; }
  const std::string& Folder() const { return folder_; }
  bool LoadFailed() const { return !unreadFile_.empty(); }

 private:
  std::vector<LauncherEntry> entries_;
  std::string folder_;
  std::string unreadFile_;  // the file the last load did not read whole, if any
};

}  // namespace qor
