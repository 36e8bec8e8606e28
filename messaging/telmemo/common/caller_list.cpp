/*
 * Keeps the caller entries in memory beside their file. Load replaces the list from the file,
 * while Register and Delete change both and report only whether the file was written, so memory
 * and file can differ until the next Load.
 */
#include "messaging/telmemo/common/caller_list.h"

#include <algorithm>

#include "framework/list_sort.h"
#include "messaging/telmemo/common/tel_memo.h"
#include "messaging/telmemo/common/text_line_list.h"
#include "platform/cp932_codec.h"

namespace qor {

void CallerList::Load() {
  entries_ = TextLineList::LoadTextLineList(path_);
  // The sort is stable, so entries that compare equal keep their file order.
  std::stable_sort(entries_.begin(), entries_.end(), [](const std::string& a, const std::string& b) {
    return CompareListItems(a, b, MakeSortKey(0, true)) < 0;
  });
}

int CallerList::IndexOf(const std::string& text) const {
  const auto found = std::find(entries_.begin(), entries_.end(), text);
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

bool CallerList::Register(const std::string& text) {
  const std::string entry = Cp932Codec::CutUtf8(text, kCallerBytes);
  if (entry.empty()) return false;
  const bool written = TextLineList::PrependTextLine(path_, entry);
  entries_.insert(entries_.begin(), entry);
  return written;
}

bool CallerList::Delete(int index) {
  // No entry chosen counts as success, without touching the file.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return true;
  // With c, a, b listed, Delete(1) writes c, b and then keeps that list even if the writing
  // failed.
  std::vector<std::string> kept = entries_;
  kept.erase(kept.begin() + index);
  const bool written = TextLineList::WriteTextLineList(path_, kept);
  entries_ = std::move(kept);
  return written;
}

}  // namespace qor
