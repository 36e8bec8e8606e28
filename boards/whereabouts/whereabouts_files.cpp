#include "boards/whereabouts/whereabouts_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "framework/retry_file.h"
#include "framework/shared_file_copy.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr size_t kDigits = 8;
constexpr std::string_view kDayFileExtension = ".qor";
constexpr int kFileNotFound = 2;

// One record file read whole, with what the roll-over needs to know about it.
struct RecordRead {
  bool whole = false;
  bool missing = false;  // no such file (not merely unreadable)
  int64_t lastWriteTime = 0;
  std::array<char, WhereaboutsRecord::kSize> bytes;
};

void ReadRecordBytes(const std::string& path, RecordRead* read) {
  CRetryFile file;
  int error = 0;
  read->whole = false;
  read->missing = false;
  if (!file.Open(path, kModeRead | kShareDenyWrite, &error)) {
    read->missing = error == kFileNotFound;
    return;
  }
  read->whole = file.Read(read->bytes.data(), read->bytes.size()) ==
                static_cast<int64_t>(read->bytes.size());
  read->lastWriteTime = file.LastWriteTime();
}

WhereaboutsRow RowOf(const RecordRead& read, const std::string& path, const std::string& name) {
  return read.whole ? WhereaboutsRow::FromBytes({read.bytes.data(), read.bytes.size()}, path)
                    : WhereaboutsRow::Missing(name, path);
}

int32_t LocalDateNumber(int64_t moment) {
  const std::time_t t = static_cast<std::time_t>(moment);
  std::tm local{};
  localtime_r(&t, &local);
  return DateNumber(local);
}

// The day file keeps its own time on bord.qor, so that the promoted record still counts as
// written before today and later readers that day do not look again. bord.qor is held for
// the copy, as every write of it is: a replace between another program's read of it and its
// own replace would be undone by that one, and the day file would be gone with it. A record
// written today meanwhile stays, as if it had been written before this read.
bool PromoteDayFile(const std::string& dayFile, const std::string& current, int32_t today) {
  if (!FileExists(dayFile)) return false;
  CRetryFile held;
  int error = 0;
  if (!held.Open(current, kModeReadWrite | kShareExclusive, &error) && error != kFileNotFound) {
    return false;
  }
  if (held.IsOpen() && held.Length() >= static_cast<int64_t>(WhereaboutsRecord::kSize) &&
      LocalDateNumber(held.LastWriteTime()) >= today) {
    return true;
  }
  const int64_t dayFileTime = FileLastWriteTime(dayFile);
  if (!CopySharedFile(dayFile, current)) return false;
  // A time that cannot be set only means no further roll-over today.
  if (dayFileTime > 0) SetFileLastWriteTime(current, dayFileTime);
  // A day file that cannot be deleted is promoted again with the same record; harmless.
  DeleteSharedFile(dayFile);
  return true;
}

std::string DateLabel(const std::tm& day) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.tm_year + 1900, day.tm_mon + 1,
                day.tm_mday);
  return text;
}

// "YYYY/MM/DD" of "YYYYMMDD.qor".
std::string DateLabelOfName(std::string_view name) {
  return std::string(name.substr(0, 4)) + "/" + std::string(name.substr(4, 2)) + "/" +
         std::string(name.substr(6, 2));
}

int32_t NameDateNumber(std::string_view name) {
  int32_t number = 0;
  for (size_t i = 0; i < kDigits; ++i) number = number * 10 + (name[i] - '0');
  return number;
}

}  // namespace

int32_t DateNumber(const std::tm& local) {
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string DateText(const std::tm& local) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

std::string DayFileName(const std::tm& local) {
  return DateText(local) + std::string(kDayFileExtension);
}

bool IsDayFileName(std::string_view name) {
  if (name.size() != kDigits + kDayFileExtension.size()) return false;
  if (name.substr(kDigits) != kDayFileExtension) return false;
  return std::all_of(name.begin(), name.begin() + kDigits,
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> ListDayFileNames(const std::string& dayFolder) {
  std::vector<std::string> names;
  std::vector<FolderEntry> entries;
  if (!ListFolder(dayFolder, &entries)) return names;
  for (FolderEntry& entry : entries) {
    if (entry.regular && IsDayFileName(entry.name)) names.push_back(std::move(entry.name));
  }
  // A Linux listing comes in no particular order; the rows follow the dates.
  std::sort(names.begin(), names.end());
  return names;
}

std::string UserFolderOfLine(const std::string& userFolder) {
  return !userFolder.empty() && userFolder.back() == kPathSeparator
             ? userFolder.substr(0, userFolder.size() - 1)
             : userFolder;
}

std::string CurrentWhereaboutsPath(const std::string& userFolder) {
  return JoinPath(userFolder, kCurrentWhereaboutsName);
}

std::string DayFolderPath(const std::string& userFolder) {
  return JoinPath(userFolder, kDayFolderName);
}

WhereaboutsRow ReadCurrentWhereabouts(const std::string& userFolder,
                                      const std::string& displayName, const std::tm& today) {
  if (userFolder.empty()) return WhereaboutsRow::Missing(displayName, "");
  const std::string current = CurrentWhereaboutsPath(userFolder);
  RecordRead read;
  ReadRecordBytes(current, &read);
  // A user who never had a current record still gets the one entered for today.
  const bool stale = read.whole ? LocalDateNumber(read.lastWriteTime) < DateNumber(today)
                                : read.missing;
  if (stale && PromoteDayFile(JoinPath(DayFolderPath(userFolder), DayFileName(today)), current,
                              DateNumber(today))) {
    ReadRecordBytes(current, &read);
  }
  return RowOf(read, current, displayName);
}

std::vector<WhereaboutsRow> LoadDayRows(const std::string& userFolder,
                                        const std::string& displayName, const std::tm& today) {
  std::vector<WhereaboutsRow> rows;
  rows.push_back(ReadCurrentWhereabouts(userFolder, displayName, today));
  rows.back().dateLabel = DateLabel(today);
  if (userFolder.empty()) return rows;
  const std::string dayFolder = DayFolderPath(userFolder);
  const int32_t todayNumber = DateNumber(today);
  for (const std::string& name : ListDayFileNames(dayFolder)) {
    const std::string path = JoinPath(dayFolder, name);
    if (NameDateNumber(name) < todayNumber) {
      // A day file that cannot be deleted stays and is tried again at the next listing.
      DeleteSharedFile(path);
      continue;
    }
    RecordRead read;
    ReadRecordBytes(path, &read);
    rows.push_back(RowOf(read, path, displayName));
    rows.back().dateLabel = DateLabelOfName(name);
  }
  return rows;
}

EntryTarget ChooseEntryFile(const std::string& userFolder, int year, int month, int day,
                            std::time_t now) {
  EntryTarget target;
  target.day.tm_year = year - 1900;
  target.day.tm_mon = month - 1;
  target.day.tm_mday = day;
  target.day.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&target.day);
  target.laterDay = midnight != static_cast<std::time_t>(-1) && midnight > now;
  if (userFolder.empty()) return target;
  target.path = target.laterDay ? JoinPath(DayFolderPath(userFolder), DayFileName(target.day))
                                : CurrentWhereaboutsPath(userFolder);
  return target;
}

bool DeleteDayFile(const std::string& userFolder, const std::string& dateLabel) {
  std::string name;
  for (char c : dateLabel) {
    if (c != '/') name += c;
  }
  name += kDayFileExtension;
  if (userFolder.empty() || !IsDayFileName(name)) return false;
  return DeleteSharedFile(JoinPath(DayFolderPath(userFolder), name));
}

}  // namespace qor
