/*
 * Loads the launcher picture and entries when the document is created, and finds the program entry
 * behind a menu item.
 */
#include "main/widgets/qor_main_doc.h"

#include "platform/message_box.h"

namespace qor {

CQorMainDoc::CQorMainDoc(const ProgramContext& context, const std::string& folder)
    : CQorDocument(context) {
  LauncherPictureRead read = LauncherPicture::ReadFromFolder(folder);
  for (const LauncherPicture::Notice& notice : read.notices) {
    ShowAppMessage(notice.text, MessageButtons::kOk, notice.icon);
  }
  picture_ = std::move(read.picture);
  entries_.LoadLauncherMenu(folder);  // a broken file was told; the list keeps what it read
}

const LauncherEntry* CQorMainDoc::ProgramEntryOfMenuItem(int id) const {
  // The map stores positions, which can go stale when the list changes. An unmapped id, a position
  // past the end or an entry of another kind gives nullptr.
  auto it = programMenuMap_.find(id);
  if (it == programMenuMap_.end() || it->second >= entries_.GetSize()) return nullptr;
  const LauncherEntry& entry = entries_.GetAt(it->second);
  return entry.kind == LauncherEntry::kProgram ? &entry : nullptr;
}

}  // namespace qor
