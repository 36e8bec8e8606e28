#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "organizer/memo/memo_list.h"
#include "organizer/memo/memo_place.h"

namespace qor {

// The memo store's document: the memo list, the memo chosen and the level shown, and the
// commands of the window on them. The window shows what this holds (the title list's rows,
// the text of the current memo, the level in the status bar, which commands are enabled)
// and hands it what the user typed or chose. File failures are not reported to the user:
// the commands' results say what was stored.
class MemoStore {
 public:
  static constexpr char kCaption[] = "手帳箱";
  static constexpr char kDeleteQuestion[] = "削除してもいいですか？";

  explicit MemoStore(MemoPlace place) : place_(std::move(place)) {}

  // Loads the memo list, no memo chosen; a store on its own first creates its folder.
  // 1, or -1 for a list of bad length ("ファイルの形式が違います" was shown; no memos).
  int Load();

  const MemoPlace& Place() const { return place_; }
  bool Own() const { return place_.own; }
  const MemoList& List() const { return list_; }

  // The title list: three columns, five on its own; a row per memo in list order, whose
  // item data is the memo's index.
  std::vector<std::string> ColumnHeadings() const;
  std::vector<std::string> RowTexts(int index) const;

  // The memo chosen in the title list (its row gained the focus): it is shown at its latest
  // revision. -1: none.
  void SelectMemo(int index);
  int CurrentMemo() const { return current_; }
  int DisplayedLevel() const { return displayedLevel_; }
  int LevelCount() const { return levelCount_; }
  // The status bar's level pane: "表示レベル： %d".
  std::string LevelText() const;
  // What the text pane shows: the current memo at the displayed level, "" without one.
  std::string CurrentText() const;

  bool CanUpdate() const { return current_ >= 0; }
  bool CanDelete() const { return current_ >= 0; }
  bool CanLowerLevel() const { return Own() && displayedLevel_ > 1; }
  bool CanRaiseLevel() const { return Own() && displayedLevel_ < levelCount_; }
  // One level down or up, when enabled.
  void LowerLevel();
  void RaiseLevel();

  // Registers the text pane's text as a new memo under title; the memo comes last in the
  // list and does not become the current memo. Its number, or 0 when it could not be
  // registered or its text not be stored. The other commands: true when all was stored.
  int16_t Register(const std::string& title, const std::string& text);
  // Stores the text as an update of the current memo; on its own the new revision is shown.
  bool Update(const std::string& text);
  // A title edited in the list: an empty one changes nothing (false); else the memo's title
  // becomes it, cut to 50 bytes, and is rewritten.
  bool Rename(int index, const std::string& title);
  // Asks "削除してもいいですか？" (はい/いいえ); on yes deletes the memos at those indexes,
  // loads the list again and no memo is current. False when the user said no.
  bool ConfirmAndDelete(const std::vector<int>& indexes);

 private:
  void ShowLevelsOf(int index);

  MemoPlace place_;
  MemoList list_;
  int current_ = -1;
  int displayedLevel_ = 0;
  int levelCount_ = 0;
};

}  // namespace qor
