/*
 * Keeps two lists behind the board window: RefreshBoard fills the board rows, ToggleDetail fills
 * the day rows of one user, and detail_ decides which of them an index refers to. The commands
 * check the selected index against the list shown, then return program fields or a question, or
 * change a file. The constructor reads no settings, so ReadSettings must run before the auto
 * refresh period and the settings path take effect on the rows and the status text.
 */
#include "boards/whereabouts/whereabouts_board.h"

#include <algorithm>
#include <cstdio>

#include "boards/whereabouts/whereabouts_csv.h"
#include "boards/whereabouts/whereabouts_files.h"
#include "framework/network_file.h"
#include "framework/user_list.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qor {
namespace {

constexpr char kPresentText[] = "在席";
constexpr char kMailModeNew[] = "0";

}  // namespace

WhereaboutsBoard::WhereaboutsBoard(const ConnectArgs& args, const UserRecord& own)
    : userFolder_(UserFolderOfLine(args.userFolder)),
      netDir_(FolderOf(userFolder_)),
      memberListPath_(args.memberListPath),
      settingsPath_(args.UserSettingsPath()),
      own_(own),
      ownNumber_(qor::OwnUserNumber(args)) {}

void WhereaboutsBoard::ReadSettings() { settings_.Load(settingsPath_); }

std::string WhereaboutsBoard::UserFolderOf(int userNumber) const {
  return UserFolderPath(netDir_, userNumber);
}

std::string WhereaboutsBoard::DirectoryName(int userNumber) const {
  UserRecord user;
  // Without a network folder nothing is read and the name stays that of a default record.
  if (!netDir_.empty()) user.LoadUserRecord(NetworkFilePath(netDir_, NetworkFile::kUserDirectory), userNumber);
  return user.name;
}

std::vector<WhereaboutsRow> WhereaboutsBoard::LoadBoardRows() {
  std::vector<WhereaboutsRow> rows;
  const FileStamp stamp = FileStamp::OfPath(memberListPath_);
  if (!stamp.exists) return rows;
  // A list refused for its length is skipped while its stamp stays the same. A list of whole
  // records is read at each refresh, even when its last load failed.
  if (refusedList_ && *refusedList_ == stamp &&
      stamp.size % static_cast<int64_t>(UserRecord::kSize) != 0) {
    return rows;
  }
  refusedList_.reset();
  // Marked before the load tells it: a refresh that runs behind its box tells it no second time.
  if (stamp.size % static_cast<int64_t>(UserRecord::kSize) != 0) refusedList_ = stamp;
  UserList users;
  if (users.LoadUserList(memberListPath_, false) < 0) {
    refusedList_ = stamp;
    return rows;
  }
  // One time serves all rows, so a refresh that runs across midnight does not judge its rows by
  // two different days.
  const std::tm today = refreshTime_;
  rows.reserve(static_cast<size_t>(users.GetSize()));
  for (int i = 0; i < users.GetSize(); ++i) {
    const UserRecord& user = users.GetAt(i);
    // A folder text that is not three digits names no folder: its row reads nothing.
    rows.push_back(ReadCurrentWhereabouts(UserFolderPath(netDir_, user.folderText), user.name, today));
    rows.back().userNumber = user.userNumber;
  }
  return rows;
}

void WhereaboutsBoard::RefreshBoard() {
  // Set before the rows are loaded, because LoadBoardRows takes its day from refreshTime_ and
  // StatusText shows the same moment.
  refreshTime_ = Clock::LocalNow();
  boardRows_ = LoadBoardRows();
  detail_ = false;
}

std::string WhereaboutsBoard::StatusText() const {
  char text[96];
  std::strftime(text, sizeof text, "%H:%M:%S 現在", &refreshTime_);
  std::string status = text;
  if (settings_.autoUpdateSec != 0) {
    std::snprintf(text, sizeof text, " (%d秒毎に自動更新中)", settings_.autoUpdateSec);
    status += text;
  }
  return status;
}

int WhereaboutsBoard::RowCount() const {
  return static_cast<int>(detail_ ? dayRows_.size() : boardRows_.size());
}

// The index is not checked here; it must lie from 0 to RowCount() - 1, which is what HasRow tests.
const WhereaboutsRow& WhereaboutsBoard::Row(int index) const {
  return (detail_ ? dayRows_ : boardRows_)[static_cast<size_t>(index)];
}

BoardColumnTexts WhereaboutsBoard::RowTexts(int index) const {
  return Row(index).ColumnTexts(detail_, settings_.zeroSpace);
}

bool WhereaboutsBoard::ToggleDetail(int selected) {
  // Going back needs no selection and reads no file: the board rows are still those of the last
  // refresh.
  if (detail_) {
    detail_ = false;
    return true;
  }
  if (!HasRow(selected)) return false;
  // Taken while detail_ is still false, since Row would otherwise look in the day rows. The number
  // is then put on each day row, so that EntryFields and PresentFor find their user there too.
  detailUser_ = Row(selected).userNumber;
  dayRows_ = LoadDayRows(UserFolderOf(detailUser_), DirectoryName(detailUser_), Clock::LocalNow());
  for (WhereaboutsRow& row : dayRows_) row.userNumber = detailUser_;
  detail_ = true;
  return true;
}

bool WhereaboutsBoard::CanAddressUser(int selected) const { return !detail_ && HasRow(selected); }

bool WhereaboutsBoard::CanToggleDetail(int selected) const { return detail_ || HasRow(selected); }

// The first row passes as well: the deletion goes by the row's date, not by its index.
bool WhereaboutsBoard::CanDeleteDay(int selected) const {
  return detail_ && detailUser_ == ownNumber_ && dayRows_.size() > 1 && HasRow(selected);
}

std::optional<std::vector<std::string>> WhereaboutsBoard::EntryFields(int selected) const {
  if (!HasRow(selected)) return std::nullopt;
  const WhereaboutsRow& row = Row(selected);
  std::string date;
  if (!detail_) {
    date = DateText(Clock::LocalNow());
  } else if (detailUser_ == ownNumber_) {
    // Only the slashes go: a label 12/31 would give 1231.
    std::remove_copy(row.dateLabel.begin(), row.dateLabel.end(), std::back_inserter(date), '/');
  } else {
    return std::nullopt;  // another user's later days are entered by that user
  }
  const std::string user = UserFolderText(row.userNumber);
  if (user.empty()) return std::nullopt;
  return std::vector<std::string>{user, date};
}

std::vector<std::string> WhereaboutsBoard::MailFields(int selected) const {
  std::vector<std::string> fields = RecipientFields(selected);
  // The mode goes in front only when there is a recipient, so an empty result still means that
  // nothing can be started.
  if (!fields.empty()) fields.insert(fields.begin(), kMailModeNew);
  return fields;
}

std::vector<std::string> WhereaboutsBoard::RecipientFields(int selected) const {
  if (!CanAddressUser(selected)) return {};
  const std::string user = UserFolderText(Row(selected).userNumber);
  if (user.empty()) return {};
  return {user};
}

std::optional<PresentRequest> WhereaboutsBoard::PresentFor(int selected) const {
  if (!HasRow(selected)) return std::nullopt;
  return PresentForUser(Row(selected).userNumber);
}

PresentRequest WhereaboutsBoard::PresentForUser(int userNumber) const {
  PresentRequest request;
  request.userNumber = userNumber;
  // The own user gets the text from the settings file, everyone else the fixed one. The question
  // is built from the same name and text that SetPresent later writes.
  request.text = request.userNumber == ownNumber_ ? OwnPresentText(settingsPath_) : kPresentText;
  request.name = DirectoryName(request.userNumber);
  request.question = request.name + "さんを" + request.text + "にしますか？";
  return request;
}

// Works from the request alone and not from a row, so a refresh while the question is open cannot
// turn the write to another user.
bool WhereaboutsBoard::SetPresent(const PresentRequest& request) {
  const std::string folder = UserFolderOf(request.userNumber);
  if (folder.empty()) return false;
  WhereaboutsRecord record;
  return record.UpdateWhereabouts(CurrentWhereaboutsPath(folder), [&](WhereaboutsRecord& r) {
    r.name = request.name;
    r.destination = request.text;
    r.returnHour = 0;
    r.returnMinute = 0;
    r.returnNote.clear();
    r.state = WhereaboutsRecord::kPresent;
    // The record carries the name of the user it is about, but the writer is the board's own user,
    // also when someone else is set present.
    r.writerToWrite = own_.name;
  });
}

bool WhereaboutsBoard::DeleteDayRow(int selected) {
  const std::optional<std::string> day = DayToDelete(selected);
  return day && DeleteDay(*day);
}

std::optional<std::string> WhereaboutsBoard::DayToDelete(int selected) const {
  if (!CanDeleteDay(selected)) return std::nullopt;
  return dayRows_[static_cast<size_t>(selected)].dateLabel;
}

bool WhereaboutsBoard::DeleteDay(const std::string& dateLabel) {
  // The file goes first: when that fails, the rows stay as they were and still match the disk.
  if (!DeleteDayFile(userFolder_, dateLabel)) return false;
  // A refresh clears detail_ but keeps dayRows_, so the row can still be dropped after one. The
  // empty check is needed because begin() + 1 below is not valid on an empty vector.
  if (detailUser_ != ownNumber_ || dayRows_.empty()) return true;
  // The first row is bord.qor, which stays; the date's own row is among the day files.
  const auto row = std::find_if(dayRows_.begin() + 1, dayRows_.end(), [&](const WhereaboutsRow& r) {
    return r.dateLabel == dateLabel;
  });
  if (row != dayRows_.end()) dayRows_.erase(row);
  return true;
}

std::string WhereaboutsBoard::CsvBytes() const {
  std::vector<BoardColumnTexts> rows;
  // RowCount and RowTexts both follow detail_, as does the title line, so the export has the
  // columns of the list shown.
  for (int i = 0; i < RowCount(); ++i) rows.push_back(RowTexts(i));
  return BoardCsvBytes(rows, detail_);
}

}  // namespace qor
