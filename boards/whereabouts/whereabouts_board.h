#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "boards/whereabouts/refresh_ticker.h"
#include "boards/whereabouts/whereabouts_row.h"
#include "boards/whereabouts/whereabouts_settings.h"
#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "platform/file_stamp.h"

namespace qor {

// What 在席 asks before it writes: the user of the selected row, the name it asks about and
// writes, and the destination it sets.
struct PresentRequest {
  int userNumber = 0;
  std::string name;
  std::string text;
  std::string question;  // "%sさんを%sにしますか？"
};

// The whereabouts board's rows and what its commands read, write and compute. The window
// shows the rows of the current list, passes the selected row's index (-1 for none) and
// starts the programs with the fields given here.
class WhereaboutsBoard {
 public:
  // own: the board user's record (empty when the board runs standalone).
  WhereaboutsBoard(const ConnectArgs& args, const UserRecord& own);

  // The settings keys, at start and on WM_RELOAD_SETTINGS (a refresh follows).
  void ReadSettings();
  const WhereaboutsSettings& Settings() const { return settings_; }

  // RefreshBoard: reads every displayed user's current record (with the day-file roll-over)
  // in the order of the displayed-users list and shows the board list.
  void RefreshBoard();
  // "%H:%M:%S 現在" of the last refresh, with " (%d秒毎に自動更新中)" while auto refresh is on.
  std::string StatusText() const;
  // One tick of the one-second timer; true when a refresh is to be posted.
  bool Tick() { return ticker_.Tick(settings_.autoUpdateSec); }

  // The list shown: the board rows, or the detail rows of one user.
  bool IsDetail() const { return detail_; }
  int RowCount() const;
  const WhereaboutsRow& Row(int index) const;
  BoardColumnTexts ColumnTitles() const { return BoardColumnTitles(detail_); }
  BoardColumnTexts RowTexts(int index) const;
  RowColour Colour(int index) const { return Row(index).Colour(); }

  // 詳細: back to the board rows in memory, or LoadDayRows of the selected row's user. False
  // when nothing changed (no row selected in the board list).
  bool ToggleDetail(int selected);

  // When the commands are enabled.
  bool CanAddressUser(int selected) const;  // メール, 電話メモ, メッセージ, 電話メモ一覧
  bool CanToggleDetail(int selected) const;
  bool CanDeleteDay(int selected) const;

  // The program fields of the starts: QorIBord on a double click (nullopt: nothing starts),
  // QorMail ("0", user), QorTel and QorMsg (user). Empty when the row's user has no folder.
  std::optional<std::vector<std::string>> EntryFields(int selected) const;
  std::vector<std::string> MailFields(int selected) const;
  std::vector<std::string> RecipientFields(int selected) const;

  // 在席: what to ask for the selected row (nullopt without a row), then the write; the
  // window refreshes after it. False when the record could not be written.
  std::optional<PresentRequest> PresentFor(int selected) const;
  PresentRequest PresentForUser(int userNumber) const;
  // The user whose record the row shows (0 for none).
  int UserOfRow(int index) const { return HasRow(index) ? Row(index).userNumber : 0; }
  bool SetPresent(const PresentRequest& request);

  // 削除: deletes the own day file of the selected detail row's date and drops the row. False
  // (rows unchanged) when it is not allowed or the file could not be deleted.
  bool DeleteDayRow(int selected);
  // The same in two steps around the question: the selected row's date (nullopt when 削除 is
  // not allowed), then the deletion of that date's own day file, which drops the day file's
  // row while the own detail list is still shown. The date crosses the question, not the row:
  // a refresh behind it leaves the detail list.
  std::optional<std::string> DayToDelete(int selected) const;
  bool DeleteDay(const std::string& dateLabel);

  // The CSV export of the list shown.
  std::string CsvBytes() const;

  // The document title: the own display name.
  const std::string& Title() const { return own_.name; }
  int OwnUserNumber() const { return ownNumber_; }

 private:
  std::vector<WhereaboutsRow> LoadBoardRows();
  std::string UserFolderOf(int userNumber) const;
  std::string DirectoryName(int userNumber) const;
  bool HasRow(int index) const { return index >= 0 && index < RowCount(); }

  std::string userFolder_;
  std::string netDir_;
  std::string memberListPath_;
  std::string settingsPath_;
  UserRecord own_;
  int ownNumber_ = 0;
  WhereaboutsSettings settings_;
  RefreshTicker ticker_;
  std::tm refreshTime_{};
  std::vector<WhereaboutsRow> boardRows_;
  std::vector<WhereaboutsRow> dayRows_;
  bool detail_ = false;
  int detailUser_ = 0;
  // The displayed-users list refused for its length, so that a refresh on the timer does not
  // tell it again until the file changes.
  std::optional<FileStamp> refusedList_;
};

}  // namespace qor
