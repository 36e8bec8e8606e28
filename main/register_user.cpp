#include "main/register_user.h"

#include <cstdio>

#include "framework/network_file.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "main/user_number_map.h"
#include "platform/file_replacement.h"
#include "platform/paths.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kMapOpen = kModeReadWrite | kShareExclusive;
constexpr unsigned kMapCreate = kModeCreate | kModeCreateNew | kModeReadWrite | kShareExclusive;
constexpr unsigned kAppend = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;

// Opens count.qor exclusively, creating it only when it is missing; *bytes gets its content.
bool OpenNumberMap(CRetryFile& map, const std::string& path, std::string* bytes) {
  bytes->clear();
  // A second round covers another PC creating the map between our two opens.
  for (int round = 0; round < 2; ++round) {
    int error = kErrorNone;
    if (map.Open(path, kMapOpen, &error)) return map.ReadAll(bytes) && map.SeekTo(0);
    if (error != kErrorFileNotFound) return false;
    if (map.Open(path, kMapCreate, &error)) return true;
    if (error != kErrorFileExists) return false;
  }
  return false;
}

// Numbers held in the user directory count as taken whatever the map says.
void TakeRegisteredNumbers(const std::string& directoryPath, UserNumberMap& taken) {
  ReadRecordFile(directoryPath, UserRecord::kSize, kMostUserRecords, RecordLengthRule::kNone,
                 [&](std::string_view record, int64_t) {
                   taken.Take(UserRecord(record).userNumber);
                   return true;
                 });
}

int Fail(RegistrationFailure* failure, RegistrationFailure::Kind kind, const std::string& path) {
  if (failure) *failure = {kind, path};
  return 0;
}

std::string FolderText(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", number % 1000);
  return text;
}

}  // namespace

int RegisterUser(const std::string& netDir, UserRecord& user, RegistrationFailure* failure) {
  using Kind = RegistrationFailure::Kind;
  if (failure) *failure = {};
  const std::string mapPath = NetworkFilePath(netDir, NetworkFile::kNumberMap);
  const std::string directoryPath = NetworkFilePath(netDir, NetworkFile::kUserDirectory);
  if (!user.Pack()) return Fail(failure, Kind::kUnencodableName, directoryPath);

  CRetryFile map;
  std::string bytes;
  if (!OpenNumberMap(map, mapPath, &bytes)) return Fail(failure, Kind::kNumberMap, mapPath);
  UserNumberMap numbers(bytes);
  UserNumberMap taken = numbers;
  TakeRegisteredNumbers(directoryPath, taken);
  const int number = taken.LowestFree();
  if (number == 0) return Fail(failure, Kind::kNoFreeNumber, mapPath);
  numbers.Take(number);
  // Replaced whole while still held: a failed write keeps every number the map gave out,
  // and a registration waiting on the map opens the new one.
  if (!ReplaceFileWhole(mapPath, numbers.Bytes())) return Fail(failure, Kind::kNumberMap, mapPath);
  map.Close();

  user.userNumber = static_cast<int16_t>(number);
  user.folderText = FolderText(number);
  const std::string record = *user.Pack();
  CRetryFile directory;
  // A directory whose length is no multiple of a record would hold the new user out of step,
  // where no loader reads it: the registration fails instead of reporting a user nobody finds.
  if (!directory.Open(directoryPath, kAppend) || directory.Length() % UserRecord::kSize != 0 ||
      !directory.SeekToEnd() || !directory.Write(record)) {
    return Fail(failure, Kind::kUserDirectory, directoryPath);
  }
  directory.Close();
  // The folder may exist already (a number the map had lost); that is fine.
  CreateSharedFolder(UserFolderPath(netDir, number));
  return number;
}

std::string RegistrationFailureText(const RegistrationFailure& failure) {
  using Kind = RegistrationFailure::Kind;
  switch (failure.kind) {
    case Kind::kNone:
      return {};
    case Kind::kUnencodableName:
      return "名前またはLOGIN名に使えない文字があります";
    case Kind::kNoFreeNumber:
      return "登録できるユーザー番号が残っていません\n名前を登録できませんでした";
    case Kind::kNumberMap:
    case Kind::kUserDirectory:
      return failure.path + " に書き込めません\n名前を登録できませんでした";
  }
  return {};
}

}  // namespace qor
