/*
 * Loads one user's whereabouts record for one day, holds it while a form edits it, and writes it
 * back once the form's texts pass their checks. Open comes first: it fixes the record, the
 * writer's name, the personal list that RegisterDestination writes to and the window that Save
 * notifies. Save walks the two check tables, stops at the first refused value and works on a copy,
 * so the held record changes only after a successful write.
 */
#include "boards/whereabouts/whereabouts_entry.h"

#include <algorithm>
#include <cstdio>

#include "boards/whereabouts/time_button_choice.h"
#include "boards/whereabouts/whereabouts_files.h"
#include "framework/network_file.h"
#include "framework/record_file.h"
#include "framework/user_record.h"
#include "platform/clock.h"
#include "platform/cp932_codec.h"
#include "platform/paths.h"

namespace qor {
namespace {

// Indexed by tm_wday, which counts from 0 for Sunday, so the order is fixed.
constexpr const char* kWeekdayNames[] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};

// A text field of the form: its limit in CP932 bytes and what the user is told.
struct TextCheck {
  EntryField field;
  std::string EntryFormValues::*value;
  size_t maxBytes;
  const char* tooLong;
  const char* noCp932Form;
};
// Save goes through the rows in order: when both texts are too long, only the destination is
// reported.
constexpr TextCheck kTextChecks[] = {
    {EntryField::kDestination, &EntryFormValues::destination, WhereaboutsEntry::kDestinationBytes,
     "行先は半角40文字（全角20文字）までです", "行先に使えない文字があります"},
    {EntryField::kReturnNote, &EntryFormValues::returnNote, WhereaboutsEntry::kReturnNoteBytes,
     "戻り時間のメモは半角8文字（全角4文字）までです", "戻り時間のメモに使えない文字があります"},
};

// A time label of the form, the record field it fills and its range.
struct TimeCheck {
  EntryField field;
  int16_t WhereaboutsRecord::*member;
  int maximum;
  const char* refused;
};
// Row i checks times[i] of the form, so the rows must keep the order of that array; swapping two
// would store an hour as a minute.
constexpr TimeCheck kTimeChecks[] = {
    {EntryField::kReturnHour, &WhereaboutsRecord::returnHour, 23,
     "戻り時間の時は 0 から 23 までの数を入力してください"},
    {EntryField::kReturnMinute, &WhereaboutsRecord::returnMinute, 59,
     "戻り時間の分は 0 から 59 までの数を入力してください"},
    {EntryField::kArrivalHour, &WhereaboutsRecord::arrivalHour, 23,
     "出社予定の時は 0 から 23 までの数を入力してください"},
    {EntryField::kArrivalMinute, &WhereaboutsRecord::arrivalMinute, 59,
     "出社予定の分は 0 から 59 までの数を入力してください"},
    {EntryField::kLeavingHour, &WhereaboutsRecord::leavingHour, 23,
     "退社予定の時は 0 から 23 までの数を入力してください"},
    {EntryField::kLeavingMinute, &WhereaboutsRecord::leavingMinute, 59,
     "退社予定の分は 0 から 59 までの数を入力してください"},
};
// Save indexes times by row number, so a missing row would leave a label unchecked and an extra
// one would read past the array.
static_assert(std::size(kTimeChecks) == std::tuple_size_v<decltype(EntryFormValues::times)>);

// The display names of the own and the target folder text; the last match of each wins and a
// missing directory leaves both empty.
void LoadNames(const std::string& directory, const std::string& ownText,
               const std::string& targetText, std::string* ownName, std::string* targetName) {
  ReadRecordFile(directory, UserRecord::kSize, kMostUserRecords, RecordLengthRule::kNone,
                 [&](std::string_view bytes, int64_t) {
                   const UserRecord user(bytes);
                   // Two separate tests, not an else-if: users who edit their own entry need the
                   // same record to fill both names.
                   if (user.folderText == ownText) *ownName = user.name;
                   if (user.folderText == targetText) *targetName = user.name;
                   return true;
                 });
}

std::string HeadingOf(const std::tm& t, int hour, int minute) {
  char text[96];
  // The double modulo keeps the index within 0 to 6 even for a negative weekday: -1 % 7 is -1,
  // plus 7 gives 6.
  std::snprintf(text, sizeof text, "%2d年 %2d月 %2d日 （%s） %2d時 %2d分", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, kWeekdayNames[(t.tm_wday % 7 + 7) % 7], hour, minute);
  return text;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

EntrySaveOutcome Refused(EntryField field, std::string message) {
  return {false, field, std::move(message)};
}

}  // namespace

bool WhereaboutsEntry::Open(const ConnectArgs& args, const DestinationListAccess& lists,
                            std::string* message) {
  message->clear();
  const std::string ownFolder = UserFolderOfLine(args.userFolder);
  const std::string netDir = args.NetworkFolder();
  if (ownFolder.empty() || netDir.empty()) return false;
  // The target names a folder: nothing but three digits may reach a path.
  const std::string targetFolder =
      IsUserFolderText(args.targetUser) ? UserFolderPath(netDir, args.targetUser) : std::string();
  if (targetFolder.empty()) {
    *message = "行先を入力する利用者の番号が正しくありません（" + args.targetUser + "）";
    return false;
  }

  std::string ownName, targetName;
  LoadNames(NetworkFilePath(netDir, NetworkFile::kUserDirectory), LastPathComponent(ownFolder), args.targetUser,
            &ownName, &targetName);

  const EntryTarget target =
      ChooseEntryFile(targetFolder, args.date.year, args.date.month, args.date.day, Clock::Now());
  laterDay_ = target.laterDay;
  // A later day that has no file yet gives no record to read, so the name shown comes from the
  // user directory instead.
  if (!record_.ReadWhereabouts(target.path)) record_.name = targetName;
  // The writer is the user running the program, who may be entering the record for somebody else.
  record_.writerToWrite = ownName;
  heading_ = laterDay_ ? HeadingOf(target.day, 0, 0) : [] {
    // The clock is read once, so the date and the time in the heading belong to the same moment.
    const std::tm now = Clock::LocalNow();
    return HeadingOf(now, now.tm_hour, now.tm_min);
  }();

  lists_ = lists;
  mainWindow_ = static_cast<WindowHandle>(args.mainWindow);
  personalListPath_ = NetworkFilePath(targetFolder, NetworkFile::kDestinationList);
  // Emptied first, so that a second Open does not append to the lists of the first.
  destinations_.clear();
  if (lists_.load) {
    for (const std::string& path : {NetworkFilePath(netDir, NetworkFile::kDestinationList), personalListPath_}) {
      std::vector<std::string> lines = lists_.load(path);
      destinations_.insert(destinations_.end(), lines.begin(), lines.end());
    }
  }
  return true;
}

bool WhereaboutsEntry::CanRegisterDestination(std::string_view text) const {
  return !text.empty() &&
         std::none_of(destinations_.begin(), destinations_.end(),
                      [&](const std::string& item) { return EqualIgnoringAsciiCase(item, text); });
}

bool WhereaboutsEntry::RegisterDestination(const std::string& text) {
  // The file is written before the list in memory, so a failure leaves both as they were.
  // Duplicates are not looked for here; the caller asks CanRegisterDestination first.
  if (!lists_.prepend || !lists_.prepend(personalListPath_, text)) return false;
  destinations_.insert(destinations_.begin(), text);
  return true;
}

EntrySaveOutcome WhereaboutsEntry::Save(const EntryFormValues& values, const WindowPoster& post) {
  for (const TextCheck& check : kTextChecks) {
    // The limit counts CP932 bytes, not those of the string: twenty full-width characters take 40
    // bytes there and just fit, though they are 60 bytes in UTF-8. No count at all means a
    // character that CP932 lacks.
    const std::optional<size_t> bytes = Cp932Codec::ByteCount(values.*check.value);
    if (!bytes) return Refused(check.field, check.noCp932Form);
    if (*bytes > check.maxBytes) return Refused(check.field, check.tooLong);
  }
  // A copy, so that a value refused halfway leaves record_ untouched, and fields the form does not
  // edit keep what was read.
  WhereaboutsRecord record = record_;
  for (size_t i = 0; i < std::size(kTimeChecks); ++i) {
    const TimeCheck& check = kTimeChecks[i];
    const int value = ReadTimeLabel(values.times[i]);
    // A negative value is a label that holds no usable number. The range test precedes the cast,
    // so the value fits in int16_t.
    if (value < 0 || value > check.maximum) return Refused(check.field, check.refused);
    record.*check.member = static_cast<int16_t>(value);
  }
  record.destination = values.destination;
  record.returnNote = values.returnNote;
  // This writer's records are always "entered", whatever the file held.
  record.state = WhereaboutsRecord::kEntered;
  if (!record.WriteWhereabouts()) {
    return Refused(EntryField::kNone, "行先を書き込めませんでした\n" + record.path);
  }
  record_ = std::move(record);
  // Posted only after the write, since the receiver reloads on it and would otherwise read the old
  // file. Without a window or a poster the save still counts as done.
  if (mainWindow_ != 0 && post) post(mainWindow_, WM_RELOAD_WHEREABOUTS, 0, 0);
  return {true, EntryField::kNone, {}};
}

}  // namespace qor
