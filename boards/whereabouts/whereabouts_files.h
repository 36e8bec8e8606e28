#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "boards/whereabouts/whereabouts_row.h"
#include "framework/network_file.h"

// The whereabouts files of a user folder NetDir/NNN: the current record bord.qor and one day
// file DST/YYYYMMDD.qor per later day. Only the board's readers move a day file over
// bord.qor on its day and delete the day files of past days.
namespace qor {

inline constexpr const char* kCurrentWhereaboutsName = NetworkFileName(NetworkFile::kWhereabouts).data();
inline constexpr char kDayFolderName[] = "DST";

// year * 10000 + month * 100 + day of a local-time breakdown.
int32_t DateNumber(const std::tm& local);
// "YYYYMMDD" of a local-time breakdown: the entry's EntryDate, a day file's name.
std::string DateText(const std::tm& local);
// DateText + ".qor".
std::string DayFileName(const std::tm& local);
// True only for eight decimal digits followed by ".qor": the names of the day files.
bool IsDayFileName(std::string_view name);
// The day file names of a folder that are IsDayFileName and name regular files, in name
// (and so date) order; none when the folder is missing or not a plain folder.
std::vector<std::string> ListDayFileNames(const std::string& dayFolder);

// A command line's UserFolder without its final separator ("" when unset).
std::string UserFolderOfLine(const std::string& userFolder);

std::string CurrentWhereaboutsPath(const std::string& userFolder);
std::string DayFolderPath(const std::string& userFolder);

// The current record of the user of userFolder for a reader whose local date is today. When
// bord.qor was last written before today, or is missing, today's day file is copied over it
// with the day file's own last-write time and then deleted, and bord.qor is read again. A
// file that still cannot be read whole gives WhereaboutsRow::Missing(displayName). An empty
// userFolder (a folder text that names no folder) reads nothing.
WhereaboutsRow ReadCurrentWhereabouts(const std::string& userFolder,
                                      const std::string& displayName, const std::tm& today);

// The detail rows of one user (LoadDayRows): the current record as above, labelled with today,
// then every day file of today or later in date order, labelled from its name. Day files of
// past days are deleted and give no row; files in DST of any other name are left alone.
std::vector<WhereaboutsRow> LoadDayRows(const std::string& userFolder,
                                        const std::string& displayName, const std::tm& today);

// The file the entry edits for one day of the user of userFolder.
struct EntryTarget {
  std::tm day{};          // the day at 00:00:00 local time, out-of-range fields carried over
  bool laterDay = false;  // that midnight is later than now
  std::string path;       // the day file of a later day, else bord.qor; "" without a folder
};
EntryTarget ChooseEntryFile(const std::string& userFolder, int year, int month, int day,
                            std::time_t now);

// Deletes the day file that a detail row's date label "YYYY/MM/DD" names in userFolder/DST.
// False when the label names no day file or the file could not be deleted.
bool DeleteDayFile(const std::string& userFolder, const std::string& dateLabel);

}  // namespace qor
