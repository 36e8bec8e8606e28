#include "messaging/message/common/message_file.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <thread>

#include "framework/line_ends.h"
#include "framework/network_file.h"
#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "platform/cp932_codec.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

// Never truncating: another sender may have filled the new file before our lock.
constexpr unsigned kCreateNewFlags =
    kModeCreate | kModeCreateNew | kModeNoTruncate | kModeWrite | kShareExclusive;
constexpr unsigned kRewriteFlags = kModeWrite | kShareExclusive;
constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

// How often a creation that lost its new file to a reader starts again; each round lost
// means the reader took a message, so many senders at once need several.
constexpr int kCreateRounds = 16;
// A sender holds the file for one write; the pacing of the retrying open.
constexpr int kMoveAttempts = 100;
constexpr auto kMovePause = std::chrono::milliseconds(10);
constexpr int kAsideNames = 4;

constexpr std::string_view kHeaderSuffix = "様からメッセージです";
constexpr std::string_view kHonorific = "様";

void SetError(int* error, int code) {
  if (error) *error = code;
}

// A message cut short would be shown as a shorter one: on a failed write nothing stays.
MessageFile::CreateResult WriteWhole(SharedFile& file, const std::string& path,
                                     const std::string& bytes, int* error) {
  if (file.Write(bytes)) return MessageFile::CreateResult::kCreated;
  file.SetLength(0);
  file.Close();
  DeleteSharedFile(path);
  SetError(error, kErrorAccessDenied);
  return MessageFile::CreateResult::kFailed;
}

std::optional<std::string> ReadWhole(const std::string& path) {
  CRetryFile file;
  std::string bytes;
  if (!file.Open(path, kReadFlags) || !file.ReadAll(&bytes)) return std::nullopt;
  return bytes;
}

std::string AsideName(const std::string& path) {
  static std::mt19937_64 random{std::random_device{}()};
  char name[48];
  std::snprintf(name, sizeof name, "message.%016" PRIx64 ".tmp", random());
  return JoinPath(FolderOf(path), name);
}

// Renames path to a name of its own, waiting while a sender still holds it. The new name,
// or "" with *error set (2: no message waits).
std::string MoveAside(const std::string& path, int* error) {
  for (int name = 0; name < kAsideNames; ++name) {
    const std::string aside = AsideName(path);
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
      if (RenameSharedFile(path, aside, error)) return aside;
      if (*error != kErrorSharingViolation) break;
      std::this_thread::sleep_for(kMovePause);
    }
    if (*error != kErrorAlreadyExists) return {};
  }
  return {};
}

// Deletes the taken file. Its holder can only be a sender whose open found the file gone
// (or the main program's check), and that one lets go at once.
bool DeleteTaken(const std::string& path) {
  for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
    int error = kErrorNone;
    if (DeleteSharedFile(path, &error)) return true;
    if (error != kErrorSharingViolation) return false;
    std::this_thread::sleep_for(kMovePause);
  }
  return false;
}

}  // namespace

std::string MessageFile::PathIn(const std::string& userFolder) {
  return userFolder.empty() ? std::string() : NetworkFilePath(userFolder, NetworkFile::kMessage);
}

std::string MessageFile::FormatText(int hour, int minute, const std::string& senderName,
                                    const std::string& message) {
  char time[32];
  std::snprintf(time, sizeof time, "%02d時%02d分 ", hour, minute);
  return time + senderName + std::string(kHeaderSuffix) + "\r\n" + ToCrLf(message) + "\r\n";
}

std::optional<std::string> MessageFile::Encode(const std::string& text) {
  std::optional<std::string> bytes = Cp932Codec::Encode(text);
  if (bytes) ShiftedText::Shift(*bytes);
  return bytes;
}

std::string MessageFile::PlainBytes(std::string_view bytes) {
  std::string text = ShiftedText::Unshifted(bytes);
  if (size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

std::string MessageFile::SenderName(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (size_t blank = line.find(' '); blank != std::string_view::npos) {
    line.remove_prefix(blank + 1);
  }
  // The header ends in the fixed suffix, so a name that holds "様" itself is kept whole.
  if (line.ends_with(kHeaderSuffix)) {
    line.remove_suffix(kHeaderSuffix.size());
  } else {
    line = line.substr(0, line.find(kHonorific));
  }
  return std::string(line);
}

MessageFile::CreateResult MessageFile::Create(const std::string& path, const std::string& bytes,
                                              int* error) {
  SetError(error, kErrorNone);
  int code = kErrorNone;
  for (int round = 0; round < kCreateRounds; ++round) {
    SharedFile file;
    if (file.Open(path, kCreateNewFlags, &code)) {
      // Between its creation and our lock another sender may have written it.
      if (file.Length() != 0) return CreateResult::kWaiting;
      return WriteWhole(file, path, bytes, error);
    }
    if (code == kErrorFileExists || code == kErrorAlreadyExists) return CreateResult::kWaiting;
    if (code != kErrorSharingViolation) break;
    // The new file was opened by another program (the reader, the main program's check)
    // before it could be locked: it is still empty and ours to fill once that one lets go.
    if (OpenWithRetryNoFolder(file, path, kRewriteFlags, &code)) {
      // Meanwhile the reader took the empty file and another sender wrote a new one.
      if (file.Length() != 0) return CreateResult::kWaiting;
      return WriteWhole(file, path, bytes, error);
    }
    // The reader took the empty file: create it anew.
    if (code != kErrorFileNotFound) break;
  }
  SetError(error, code);
  return CreateResult::kFailed;
}

MessageFile::Taken MessageFile::Take(const std::string& path) {
  Taken taken;
  int error = kErrorNone;
  const std::string aside = MoveAside(path, &error);
  if (aside.empty() && error == kErrorFileNotFound) return taken;
  const bool moved = !aside.empty();
  const std::string& source = moved ? aside : path;
  std::optional<std::string> bytes = ReadWhole(source);
  if (!bytes && !moved) return taken;
  taken.found = true;
  // Moved aside, the message file is gone whatever becomes of the copy; a copy that could
  // not be read is left where it is rather than destroyed unread.
  if (!bytes) {
    taken.deleted = true;
    return taken;
  }
  taken.bytes = std::move(*bytes);
  taken.deleted = DeleteTaken(source) || moved;
  return taken;
}

}  // namespace qor
