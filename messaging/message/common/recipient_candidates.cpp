/*
 * Fills one list of user records from a directory file, then translates between rows of that list
 * and user numbers. Load comes before the lookups, because a row is an index into the records kept
 * by the last load and may mean another user after the next one. The lookups change nothing and
 * accept numbers or rows that match no user.
 */
#include "messaging/message/common/recipient_candidates.h"

#include <algorithm>

#include "framework/network_file.h"
#include "framework/record_file.h"
#include "platform/paths.h"

namespace qor {

int RecipientCandidates::Load(const std::string& userDirectoryPath, bool loggedInOnly) {
  users_.RemoveAll();
  users_.path = userDirectoryPath;
  users_.folder = FolderOf(userDirectoryPath);
  if (userDirectoryPath.empty()) return 0;
  // Records are added as they are read, so rows follow the file without gaps even when users are
  // left out.
  ReadRecordFile(userDirectoryPath, UserRecord::kSize, kMostUserRecords, RecordLengthRule::kNone,
                 [&](std::string_view record, int64_t) {
                   UserRecord user(record);
                   if (!loggedInOnly || IsLoggedIn(users_.folder, user)) {
                     users_.Add(std::move(user));
                   }
                   return true;
                 },
                 &users_.lastWriteTime);
  return Count();
}

bool RecipientCandidates::IsLoggedIn(const std::string& netDir, const UserRecord& user) {
  // A folder text that is not three digits names no folder, so nobody is logged in there.
  const std::string folder = UserFolderPath(netDir, user.folderText);
  return !folder.empty() && FileExists(NetworkFilePath(folder, NetworkFile::kLoginMarker));
}

int RecipientCandidates::FindItemByData(int start, int32_t number) const {
  // With start 2 in five rows, this pass looks at rows 3 and 4 and the next one at 0, 1 and 2, so
  // start itself is tried last. A start of -1 makes this pass cover every row and skips the
  // second.
  for (int row = std::max(start + 1, 0); row < Count(); ++row) {
    if (At(row).userNumber == number) return row;
  }
  // The min keeps a start beyond the last row from reading past the end.
  for (int row = 0; start >= 0 && row <= std::min(start, Count() - 1); ++row) {
    if (At(row).userNumber == number) return row;
  }
  return -1;
}

std::vector<int> RecipientCandidates::SelectItemsByData(const std::vector<int32_t>& numbers) const {
  std::vector<int> rows;
  for (int32_t number : numbers) {
    const int row = FindItemByData(-1, number);
    if (row >= 0) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  // unique drops only neighbouring duplicates, so the sort has to come first; numbers 7 and 7 then
  // give one row.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

std::vector<UserRecord> RecipientCandidates::UsersAt(std::vector<int> rows) const {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<UserRecord> users;
  for (int row : rows) {
    if (row >= 0 && row < Count()) users.push_back(At(row));
  }
  return users;
}

std::vector<int> RecipientCandidates::RowsWithout(std::vector<int> rows,
                                                  const std::vector<int32_t>& numbers) const {
  std::sort(rows.begin(), rows.end());
  // Rows outside the list stay in the result, unlike in UsersAt, and so do duplicates. The range
  // test stands first so that At gets only valid rows.
  std::erase_if(rows, [&](int row) {
    return row >= 0 && row < Count() &&
           std::find(numbers.begin(), numbers.end(), At(row).userNumber) != numbers.end();
  });
  return rows;
}

}  // namespace qor
