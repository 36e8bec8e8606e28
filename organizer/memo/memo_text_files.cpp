/*
 * Stores and reads the memo texts, as one plain text when connected or as a growing file of
 * revisions with an index when the store is on its own. Writing goes through StoredForm and
 * reading through ShownForm, its reverse. LevelSpan turns a level into a byte range of the text
 * file, which ReadRevision checks against the file's size before reading. Writes that touch both
 * files undo the first when the second fails, so that text and index stay in step.
 */
#include "organizer/memo/memo_text_files.h"

#include <cstdio>
#include <optional>

#include "framework/line_ends.h"
#include "framework/record_fields.h"
#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;
// The create-new flag makes the open fail on an existing file, so a number's files are not
// overwritten.
constexpr unsigned kNewFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
// No truncation keeps the earlier revisions, and the exclusive hold keeps the end positions true
// between measuring and writing.
constexpr unsigned kGrowFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;
constexpr int64_t kEntrySize = 8;
constexpr int64_t kLengthSize = 4;

std::string NumberedName(const char* format, int number) {
  char name[32];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

std::string Int32Bytes(int64_t value) {
  std::string bytes(kLengthSize, '\0');
  fields::WriteInt32(bytes, 0, static_cast<int32_t>(value));
  return bytes;
}

// The offset points past the length word, straight at the text.
std::string IndexEntry(int64_t offset, int64_t length) {
  return Int32Bytes(offset) + Int32Bytes(length);
}

// The text pane's text as stored: CR LF lines, CP932, shifted.
std::optional<std::string> StoredForm(const std::string& text) {
  // Line ends are converted first, while the text is still plain; the shift works on the encoded
  // bytes and so comes last.
  std::optional<std::string> bytes = Cp932Codec::Encode(ToCrLf(text));
  if (bytes) ShiftedText::Shift(*bytes);
  return bytes;
}

// Stored bytes as the text pane shows them: up to the first zero, unshifted for the types
// that store shifted, CR LF as "\n".
std::string ShownForm(std::string bytes, int type) {
  // The steps of StoredForm backwards, after the cut at the first zero byte of the stored form.
  if (const size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  if (type >= 1 && type <= 3) ShiftedText::Unshift(bytes);
  return FromCrLf(Cp932Codec::Decode(bytes));
}

// Writes a file whole; a new file that could not be written whole is not left behind.
bool WriteFile(const std::string& path, unsigned flags, const std::string& bytes) {
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, path, flags)) return false;
  if (file.Write(bytes)) return true;
  // Closed first, since the file is held exclusively. Only a file this call created is deleted;
  // with other flags it may have existed before.
  file.Close();
  if (flags & kModeCreateNew) DeleteSharedFile(path);
  return false;
}

// Appends a revision and its index entry; either both are stored or neither.
bool AppendToRevisionFiles(const std::string& textPath, const std::string& indexPath,
                           const std::string& stored) {
  SharedFile text, index;
  // Both files are held before either is measured or changed, so a failed open leaves nothing to
  // undo.
  if (!OpenWithRetryNoFolder(text, textPath, kGrowFlags) ||
      !OpenWithRetryNoFolder(index, indexPath, kGrowFlags)) {
    return false;
  }
  const int64_t textEnd = text.Length();
  const int64_t indexEnd = index.Length();
  if (textEnd < 0 || indexEnd < 0) return false;
  const auto length = static_cast<int64_t>(stored.size());
  // With a first text of 10 bytes the file ends at 14. A second of 6 bytes puts its length at 14
  // and its text at 18, the index gets (18, 6), and the file then ends at 24.
  if (!text.SeekTo(textEnd) || !text.Write(Int32Bytes(length) + stored)) {
    text.SetLength(textEnd);
    return false;
  }
  if (!index.SeekTo(indexEnd) || !index.Write(IndexEntry(textEnd + kLengthSize, length))) {
    index.SetLength(indexEnd);
    // The text is already written here, so both files are cut back to their old ends.
    text.SetLength(textEnd);
    return false;
  }
  return true;
}

// Where the text of a level lies; nullopt when the index holds no entry for the level.
struct TextSpan {
  bool whole = true;  // the whole text file
  int64_t offset = 0;
  int64_t length = 0;
};

std::optional<TextSpan> LevelSpan(const std::string& indexPath, int level) {
  SharedFile index;
  // An index that cannot be opened gives the default span, the whole text file, as a connected
  // store writes it.
  if (!OpenWithRetryNoFolder(index, indexPath, kReadFlags)) return TextSpan{};
  const int64_t size = index.Length();
  // Entries are 8 bytes: level 3 starts at 16, and the latest level of a 24-byte index is also at
  // 16. An empty index gives -8 for the latest, which the check below turns away.
  const int64_t at = level == kLatestLevel ? size - kEntrySize : (level - 1) * kEntrySize;
  std::string entry(kEntrySize, '\0');
  if (level < 0 || at < 0 || at + kEntrySize > size || !index.SeekTo(at) ||
      index.Read(entry.data(), entry.size()) != kEntrySize) {
    return std::nullopt;
  }
  const TextSpan span{false, fields::ReadInt32(entry, 0), fields::ReadInt32(entry, kLengthSize)};
  // Entries written here have offsets of 4 or more, because a length word precedes each text; 0
  // therefore stands for the whole file.
  return span.offset == 0 ? TextSpan{} : span;
}

}  // namespace

std::string MemoTextName(int number) { return NumberedName("mem%04d.txt", number); }
std::string MemoIndexName(int number) { return NumberedName("mem%04d.lvl", number); }

bool MemoFilesPresent(const std::string& folder, int number) {
  return FileExists(JoinPath(folder, MemoTextName(number))) ||
         FileExists(JoinPath(folder, MemoIndexName(number)));
}

bool WriteFirstText(const std::string& folder, int16_t number, const std::string& text, bool own) {
  const std::optional<std::string> stored = StoredForm(text);
  if (!stored) return false;
  const std::string textPath = JoinPath(folder, MemoTextName(number));
  // Connected, the file is the bare text with no length word and no index.
  if (!own) return WriteFile(textPath, kNewFlags, *stored);
  const auto length = static_cast<int64_t>(stored->size());
  if (!WriteFile(textPath, kNewFlags, Int32Bytes(length) + *stored)) return false;
  if (!WriteFile(JoinPath(folder, MemoIndexName(number)), kNewFlags,
                 IndexEntry(kLengthSize, length))) {
    // Text without its index entry would be read whole, length word included, so it is taken back.
    DeleteSharedFile(textPath);
    return false;
  }
  return true;
}

void RemoveMemoFiles(const std::string& folder, int number) {
  DeleteSharedFile(JoinPath(folder, MemoTextName(number)));
  DeleteSharedFile(JoinPath(folder, MemoIndexName(number)));
}

bool AppendRevision(MemoList& list, int index, const std::string& text, bool own) {
  MemoRecord& record = list.GetAt(index);
  const std::optional<std::string> stored = StoredForm(text);
  if (!stored) return false;
  const std::string textPath = JoinPath(list.folder, MemoTextName(record.number));
  if (!own) {
    // The whole file is replaced, so a connected memo keeps no earlier text and its revision count
    // stays.
    if (!ReplaceFileWhole(textPath, *stored)) return false;
  } else {
    if (!AppendToRevisionFiles(textPath, JoinPath(list.folder, MemoIndexName(record.number)),
                               *stored)) {
      return false;
    }
    ++record.revisionCount;
  }
  // Reached only once the text is stored, so a failed store leaves the record's time and count
  // unchanged.
  record.updated = MemoRecord::Now();
  return RewriteMemoRecord(list, index);
}

std::string ReadRevision(const std::string& folder, const MemoRecord& record, int level) {
  const std::optional<TextSpan> span =
      LevelSpan(JoinPath(folder, MemoIndexName(record.number)), level);
  if (!span) return {};
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, JoinPath(folder, MemoTextName(record.number)), kReadFlags)) {
    return {};
  }
  const int64_t size = file.Length();
  const int64_t offset = span->whole ? 0 : span->offset;
  const int64_t length = span->whole ? size : span->length;
  // The sum is made in 64 bits, so two 32-bit values from the index cannot overflow it. Offset 18
  // with length 6 just fits a file of 24 bytes; length 7 would read as an empty text. Checking
  // before the buffer is made also keeps a bad length from sizing it.
  if (size < 0 || offset < 0 || length < 0 || offset + length > size) return {};
  std::string bytes(static_cast<size_t>(length), '\0');
  if (!file.SeekTo(offset) || file.Read(bytes.data(), bytes.size()) != length) return {};
  return ShownForm(std::move(bytes), record.type);
}

}  // namespace qor
