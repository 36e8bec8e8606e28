#pragma once

#include <map>
#include <optional>

#include "framework/widgets/qor_document.h"
#include "main/launcher_entry_list.h"
#include "main/launcher_picture.h"
#include "platform/folders.h"

// The main program's document: beside what it started, the launcher picture and entries
// of the program folder, and the program items of the system and tray menus.
namespace qor {

class CQorMainDoc : public CQorDocument {
  Q_OBJECT

 public:
  // Reads qor.bmp and the launcher files of folder, showing their messages.
  explicit CQorMainDoc(const ProgramContext& context, const std::string& folder = ProgramFolder());

  const std::optional<LauncherPicture>& Picture() const { return picture_; }
  LauncherEntryList& Entries() { return entries_; }
  const LauncherEntryList& Entries() const { return entries_; }

  // Menu item id (5000, 5001 …) to the position of its program entry in the entry list.
  std::map<int, int>& ProgramMenuMap() { return programMenuMap_; }
  // The program entry that the menu item stands for now, or nullptr.
  const LauncherEntry* ProgramEntryOfMenuItem(int id) const;

  // Tells whoever shows the entries that the list changed: an entry added or removed, or a
  // rectangle changed.
  void NotifyEntriesChanged() { emit entriesChanged(); }

 signals:
  void entriesChanged();

 private:
  std::optional<LauncherPicture> picture_;
  LauncherEntryList entries_;
  std::map<int, int> programMenuMap_;
};

}  // namespace qor
