/*
 * Loads the records of a user's list file and tells whether the file has changed since, for both
 * the received and the sent list. The constructor derives the paths, the lock file's name and the
 * own number. Load then takes the lock, reads the whole file at once, notes its time and size, and
 * releases the lock before the bytes become records. IsListFileUnchanged compares that note with
 * the file's present stamp, so a caller can poll without reading the list.
 */
#include "messaging/lists/item_list_store.h"

#include <string_view>

#include "framework/lock_file.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "messaging/lists/list_record_edit.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

// Text that is not a user folder text gives 0 and never reaches std::stoi, which throws when it
// finds no number; "007" gives 7.
int OwnNumberOf(const std::string& lockText) {
  if (!IsUserFolderText(lockText)) return 0;
  return std::stoi(lockText);
}

std::string TelephoneTitle(const ListRecord& r) {
  return r.kind == ToByte(ItemKind::kTelephoneMemo) ? r.GetTitle() + "様から電話です" : r.GetTitle();
}

// Image (kind - 1): a telephone memo, a mail.
int ImageOf(const ListRecord& r) {
  return r.kind == ToByte(ItemKind::kTelephoneMemo) ? kTelephoneMemoImage : kMailImage;
}

}  // namespace

// For program P, windows 12 and 34, folder /u/007/, ini q.ini, number 5 and login abc the line is
// "P QorConnect 12 34 /u/007 q.ini 5 abc".
std::string ViewerCommandLine(const std::string& program, int mainWindow, int frameWindow,
                              const std::string& userFolder, const std::string& iniName, int number,
                              const std::string& loginName) {
  std::string line = program + " QorConnect ";
  line += std::to_string(mainWindow) + " " + std::to_string(frameWindow) + " ";
  line += WithoutTrailingSeparator(userFolder) + " " + iniName + " " + std::to_string(number) + " ";
  return line + loginName;
}

std::vector<ListColumn<ListRecord>> ItemColumns(std::string_view peerHeading) {
  return {
      {"状態", 100, [](const ListRecord& r) { return r.GetStateText(); }, &ImageOf, true},
      {"送信日時", 100, [](const ListRecord& r) { return r.GetDateText(); }},
      {peerHeading, 100, [](const ListRecord& r) { return r.GetPeerName() + "様"; }},
      {"タイトル", 100, &TelephoneTitle},
      {"受信日時", 100, [](const ListRecord& r) { return GetReadDateText(r); }},
  };
}

// The last remaining character is kept, so a root folder of just the separator does not become
// empty.
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
  return folder;
}

// userFolder_ and lockText_ are declared before the members computed from them, so they are set
// first.
ItemListStore::ItemListStore(const std::string& userFolder, std::string lockText, ItemFile listFile)
    : userFolder_(WithoutTrailingSeparator(userFolder)),
      networkFolder_(FolderOf(userFolder_)),
      lockText_(std::move(lockText)),
      ownNumber_(OwnNumberOf(lockText_)),
      listFolder_(userFolder_) {
  items_.folder = userFolder_;
  const std::string name = ItemFileName(listFile);
  lockName_ = name.substr(0, name.rfind('.')) + ".loc";
  items_.path = userFolder_.empty() ? std::string() : ItemFilePath(userFolder_, listFile);
}

// A missing file and an empty path both give the default stamp with size -1, which no existing
// file has.
ItemListStore::Stamp ItemListStore::CurrentStamp() const {
  if (items_.path.empty()) return {};
  const FileStamp stamp = listFolder_.Stamp(LastPathComponent(items_.path));
  if (!stamp.exists) return {};
  return {stamp.seconds, stamp.size};
}

int ItemListStore::Load() {
  if (items_.path.empty()) return -1;
  CLockFile lock;
  // Taken before RemoveAll, so a lock that is not obtained leaves the earlier records in place.
  if (!lock.AcquireLockFile(JoinPath(userFolder_, lockName_), lockText_)) return -1;
  items_.RemoveAll();
  loadedOnce_ = true;
  SharedFile file;
  if (!OpenWithRetry(file, items_.path, kReadFlags)) {
    loaded_ = CurrentStamp();
    lock.ReleaseLockFile();
    return 1;
  }
  const int64_t length = file.Length();
  // A list longer than its counter's numbers can fill is refused before it is read.
  if (!IsWholeRecordList(length, ListRecord::kSize, kMostNumberedRecords)) {
    const Stamp stamp{file.LastWriteTime(), length};
    file.Close();
    lock.ReleaseLockFile();
    loaded_ = stamp;
    // Told once for each change of the file, not at every reload of the same bad file.
    if (!reportedBad_ || !(reportedBadLength_ == stamp)) {
      reportedBad_ = true;
      reportedBadLength_ = stamp;
      ShowAppMessage(items_.path + "ファイルの形式が違います");
    }
    return -1;
  }
  // One read of the length: the list is held with writers denied, so its length stands.
  std::string bytes(static_cast<size_t>(length), '\0');
  const int64_t got = file.Read(bytes.data(), bytes.size());
  const bool read = got >= 0;
  bytes.resize(read ? static_cast<size_t>(got) : 0);
  // Noted while the lock is held and the file is open, so the stamp belongs to the bytes just
  // read.
  loaded_ = {file.LastWriteTime(), length};
  items_.lastWriteTime = loaded_.lastWrite;
  file.Close();
  lock.ReleaseLockFile();
  if (!read) return 1;
  items_.AddAllStored(ListRecord::Stored(std::move(bytes)));
  return 1;
}

bool ItemListStore::IsListFileUnchanged() const {
  // Until a load has got its lock the answer is false, which tells the caller to load.
  return loadedOnce_ && CurrentStamp() == loaded_;
}

void ItemListStore::ClearMarks() {
  for (int i = 0; i < items_.GetSize(); ++i) items_.GetAt(i).deleteMark = 0;
}

}  // namespace qor
