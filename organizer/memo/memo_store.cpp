/*
 * Carries out the memo window's commands on the list, the chosen memo and the level shown. Load
 * fills the list and clears the choice; SelectMemo then sets the current index and its level,
 * which CurrentText, Update and the level commands work on. Indexes hold only until the next Load,
 * so work that may span one goes by memo number. A new memo's files are written before its list
 * record.
 */
#include "organizer/memo/memo_store.h"

#include <cstdio>
#include <iterator>

#include "organizer/memo/memo_text_files.h"
#include "platform/cp932_codec.h"
#include "platform/message_box.h"

namespace qor {
namespace {

// Same order as the cells of RowTexts; the last two belong to a store on its own.
constexpr const char* kHeadings[] = {"表題", "登録日時", "更新日時", "レベル", "分類"};
constexpr size_t kConnectedColumns = 3;

}  // namespace

int MemoStore::Load() {
  if (Own()) place_.PrepareFolder();
  // The old index and level refer to the list about to be replaced, so they go first, whatever the
  // load returns.
  current_ = -1;
  displayedLevel_ = levelCount_ = 0;
  return LoadMemoList(list_, place_.listPath);
}

std::vector<std::string> MemoStore::ColumnHeadings() const {
  return {std::begin(kHeadings),
          std::begin(kHeadings) + (Own() ? std::size(kHeadings) : kConnectedColumns)};
}

std::vector<std::string> MemoStore::RowTexts(int index) const {
  const MemoRecord& memo = list_.GetAt(index);
  std::vector<std::string> texts = {memo.title, memo.GetRegistrationText(), memo.GetUpdateText()};
  if (Own()) {
    char level[16];
    // Five digits with leading zeros: revision count 3 reads "00003".
    std::snprintf(level, sizeof level, "%05d", memo.revisionCount);
    texts.push_back(level);
    texts.emplace_back();  // 分類 stays empty
  }
  return texts;
}

void MemoStore::SelectMemo(int index) {
  // An index outside the list leaves the earlier choice and its level as they were.
  if (index < 0 || index >= list_.GetSize()) return;
  current_ = index;
  ShowLevelsOf(index);
}

void MemoStore::ShowLevelsOf(int index) {
  displayedLevel_ = levelCount_ = list_.GetAt(index).revisionCount;
}

std::string MemoStore::LevelText() const {
  char text[64];
  std::snprintf(text, sizeof text, "表示レベル： %d", displayedLevel_);
  return text;
}

std::string MemoStore::CurrentText() const {
  if (current_ < 0) return {};
  return ReadRevision(place_.folder, list_.GetAt(current_), displayedLevel_);
}

void MemoStore::LowerLevel() {
  if (CanLowerLevel()) --displayedLevel_;
}

void MemoStore::RaiseLevel() {
  if (CanRaiseLevel()) ++displayedLevel_;
}

int16_t MemoStore::Register(const std::string& title, const std::string& text) {
  // A text that cannot be stored would leave a listed memo without it.
  if (!Cp932Codec::ByteCount(text)) return 0;
  // A trial on a throwaway record: a title without a CP932 form is refused before a number is
  // drawn or a file written.
  if (!MemoRecord().SetTitle(title)) return 0;
  const std::string& folder = place_.folder;
  const int16_t number = NextMemoNumber(
      list_, [&folder](int16_t candidate) { return MemoFilesPresent(folder, candidate); });
  // The text first, so that a listed memo always has it.
  if (number == 0 || !WriteFirstText(folder, number, text, Own())) return 0;
  if (ListNewMemoRecord(list_, title, number)) return number;
  // Without a list record the files would be orphans that keep their number in use.
  RemoveMemoFiles(folder, number);
  return 0;
}

bool MemoStore::Update(const std::string& text) {
  if (current_ < 0) return false;
  const bool stored = AppendRevision(list_, current_, text, Own());
  if (Own()) ShowLevelsOf(current_);
  return stored;
}

bool MemoStore::Rename(int index, const std::string& title) {
  if (title.empty() || index < 0 || index >= list_.GetSize()) return false;
  MemoRecord& memo = list_.GetAt(index);
  const std::string before = memo.title;
  if (!memo.SetTitle(title)) return false;
  if (RewriteMemoRecord(list_, index)) return true;
  // The file still holds the old title, so the list in memory goes back to it.
  memo.title = before;
  return false;
}

bool MemoStore::ConfirmAndDelete(const std::vector<int>& indexes) {
  // The memos by number: the list may be loaded anew while the question is open.
  std::vector<int16_t> numbers;
  for (int index : indexes) {
    if (index >= 0 && index < list_.GetSize()) numbers.push_back(list_.GetAt(index).number);
  }
  if (ShowMessage(kCaption, kDeleteQuestion, MessageButtons::kYesNo, MessageIcon::kQuestion) !=
      MessageAnswer::kYes) {
    return false;
  }
  for (int16_t number : numbers) {
    // A memo that could not be deleted simply stays in the list loaded below.
    for (int index = 0; index < list_.GetSize(); ++index) {
      if (list_.GetAt(index).number == number) {
        DeleteMemo(list_, index);
        break;
      }
    }
  }
  // DeleteMemo leaves the list in memory alone; only this load drops the deleted rows and the
  // current memo.
  Load();
  return true;
}

}  // namespace qor
