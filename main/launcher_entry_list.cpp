#include "main/launcher_entry_list.h"

#include <algorithm>
#include <optional>

#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "main/launcher_functions.h"
#include "main/launcher_menu_record.h"
#include "main/launcher_program_record.h"
#include "platform/file_replacement.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

// kAbsent is the normal first start; the last two mean that data exists but is not in memory, so
// it must not be overwritten.
enum class FileRead { kAbsent, kRead, kBadLength, kUnreadable };

// The whole file, opened for reading with writers denied. A missing file is absent; one
// that is there but cannot be opened or read is unreadable.
FileRead ReadLauncherFile(const std::string& path, size_t recordSize, std::string* bytes) {
  CRetryFile file;
  int error = kErrorNone;
  if (!file.Open(path, kModeRead | kShareDenyWrite, &error)) {
    // A missing folder counts as a missing file.
    return error == kErrorFileNotFound || error == kErrorPathNotFound ? FileRead::kAbsent
                                                                      : FileRead::kUnreadable;
  }
  const int64_t length = file.Length();
  if (length < 0) return FileRead::kUnreadable;
  if (length % static_cast<int64_t>(recordSize) != 0) {
    // Closed before the message is shown, so that writers are not shut out while it is up.
    file.Close();
    ShowAppMessage(RecordFormatMessage(path, RecordLengthRule::kMessageInline), MessageButtons::kOk,
                   MessageIcon::kWarning);
    return FileRead::kBadLength;
  }
  // A read that succeeds but returns fewer bytes than the length must not pass as the whole file.
  if (!file.ReadAll(bytes) || static_cast<int64_t>(bytes->size()) != length) {
    return FileRead::kUnreadable;
  }
  return FileRead::kRead;
}

// Replaces the file whole: a reader sees the old menu or the new one, never a part.
bool WriteLauncherFile(const std::string& path, const std::string& bytes) {
  return ReplaceFileWhole(path, bytes, MissingFolder::kCreate);
}

}  // namespace

int LauncherEntryList::LoadLauncherMenu(const std::string& folder) {
  entries_.clear();
  folder_ = folder;
  unreadFile_.clear();

  std::string bytes;
  const std::string menuPath = JoinPath(folder, kMenuFile);
  switch (ReadLauncherFile(menuPath, LauncherMenuRecord::kSize, &bytes)) {
    case FileRead::kBadLength:
      unreadFile_ = menuPath;
      return -1;
    case FileRead::kUnreadable:
      unreadFile_ = menuPath;
      [[fallthrough]];
    case FileRead::kAbsent:
      for (const LauncherFunction& function : kLauncherFunctions) {
        entries_.push_back(LauncherEntry::Function(function.id));
      }
      break;
    case FileRead::kRead: {
      // A record whose id skips the expected one gets one empty entry before it, so that
      // a single missing id keeps every entry at the index of its id.
      int16_t expected = 0;
      for (size_t offset = 0; offset < bytes.size(); offset += LauncherMenuRecord::kSize) {
        LauncherEntry entry = LauncherMenuRecord::Unpack(
            std::string_view(bytes).substr(offset, LauncherMenuRecord::kSize));
        if (entry.functionId != expected) entries_.push_back(LauncherEntry::Function(expected++));
        entries_.push_back(std::move(entry));
        ++expected;
      }
      break;
    }
  }

  bytes.clear();
  const std::string programPath = JoinPath(folder, kProgramFile);
  switch (ReadLauncherFile(programPath, LauncherProgramRecord::kSize, &bytes)) {
    case FileRead::kAbsent:
      return 1;
    case FileRead::kBadLength:
      unreadFile_ = programPath;
      return -1;
    case FileRead::kUnreadable:
      unreadFile_ = programPath;
      return 1;
    case FileRead::kRead:
      break;
  }
  for (size_t offset = 0; offset < bytes.size(); offset += LauncherProgramRecord::kSize) {
    entries_.push_back(LauncherProgramRecord::Unpack(
        std::string_view(bytes).substr(offset, LauncherProgramRecord::kSize)));
  }
  return 1;
}

bool LauncherEntryList::SaveLauncherMenu(std::string* failedPath) const {
  auto fail = [failedPath](const std::string& path) {
    if (failedPath) *failedPath = path;
    return false;
  };
  if (!unreadFile_.empty()) return fail(unreadFile_);
  if (folder_.empty()) return fail(kMenuFile);
  const std::string menuPath = JoinPath(folder_, kMenuFile);
  const std::string programPath = JoinPath(folder_, kProgramFile);
  std::string menu, programs;
  for (const LauncherEntry& entry : entries_) {
    if (entry.kind == LauncherEntry::kFunction) {
      menu += LauncherMenuRecord::Pack(entry);
      continue;
    }
    std::optional<std::string> record = LauncherProgramRecord::Pack(entry);
    if (!record) return fail(programPath);
    programs += *record;
  }
  // Each file on its own: a menu.qor that cannot be created does not keep program.qor
  // from being written.
  const bool menuWritten = WriteLauncherFile(menuPath, menu);
  const bool programsWritten = WriteLauncherFile(programPath, programs);
  if (!menuWritten) return fail(menuPath);
  return programsWritten || fail(programPath);
}

std::string LauncherEntryList::SaveFailureText(const std::string& failedPath) const {
  return failedPath + (LoadFailed() ? " を読み込めなかったため" : " に書き込めません") +
         "\nメニューは保存されていません";
}

// Where entries overlap, the lower index wins, so a function entry goes before a program entry.
// Entries with an empty rectangle are never hit.
int LauncherEntryList::HitTestEntry(int x, int y) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].rect.Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

int LauncherEntryList::FindIntersectingEntry(const LauncherEntry::Rect& rect) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].rect.Intersects(rect)) return static_cast<int>(i);
  }
  return -1;
}

bool LauncherEntryList::AssignFunctionRect(int id, const LauncherEntry::Rect& rect) {
  if (!FindLauncherFunction(id)) return false;
  auto isFunction = [](const LauncherEntry& entry) {
    return entry.kind == LauncherEntry::kFunction;
  };
  auto hasId = [&](const LauncherEntry& entry) {
    return isFunction(entry) && entry.functionId == id;
  };
  // Tries index id first, then searches by id. The size test comes before the access, as the list
  // may be shorter than the function table.
  auto at = static_cast<size_t>(id) < entries_.size() && hasId(entries_[static_cast<size_t>(id)])
                ? entries_.begin() + id
                : std::find_if(entries_.begin(), entries_.end(), hasId);
  if (at == entries_.end()) {
    // Inserting before the first program entry keeps the functions together: with three function
    // entries, a new one gets index 3 and the programs move up by one.
    auto afterFunctions = std::find_if_not(entries_.begin(), entries_.end(), isFunction);
    // insert may move the whole storage, so only the iterator it returns is used afterwards.
    at = entries_.insert(afterFunctions, LauncherEntry::Function(static_cast<int16_t>(id)));
  }
  at->rect = rect;
  return true;
}

void LauncherEntryList::AddProgramEntry(const LauncherEntry::Rect& rect, const std::string& title,
                                        const std::string& path) {
  entries_.push_back(LauncherEntry::Program(rect, title, path));
}

// An index out of range is ignored. Later entries move down by one, so indexes kept from before
// the call may no longer fit.
void LauncherEntryList::RemoveEntry(int index) {
  if (index < 0 || index >= GetSize()) return;
  entries_.erase(entries_.begin() + index);
}

}  // namespace qor
