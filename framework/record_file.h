#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_stamp.h"
#include "platform/shared_file.h"

// The one reader of record files that every loader shares.
namespace qor {

enum class RecordLengthRule {
  kNone,               // whole records are read, a trailing partial record is ignored
  kMessageInline,      // length not a multiple: "<path>ファイルの形式が違います"
  kMessageLineBreak,   // length not a multiple: "<path>\nファイルの形式が違います"
};

// The most records of a list: one per number its 16-bit counter hands out (1..9999), or one
// per user folder (000..999). A longer file is refused unread.
inline constexpr int64_t kMostNumberedRecords = 9999;
inline constexpr int64_t kMostUserRecords = 1000;

// The outcome of looking a record up in a record file: found, not there (or the file could
// not be read), or a file whose length is not a whole number of records.
enum class RecordLookup { kFound, kMissing, kBadFormat };

// Called for each whole record in file order with its byte offset; false stops the reading.
using RecordVisitor = std::function<bool(std::string_view record, int64_t offset)>;

// Opens path for reading with writers denied (OpenWithRetry). A file that cannot be opened
// or read gives -1 without a message. A file longer than maxRecords records, and under a
// message rule one whose length is not a whole multiple of recordSize, is refused before it
// is read: -1, after the rule's message (OK button) where it has one. Otherwise returns the
// number of records visited and, when asked, the file's last-write time. *opened (when
// given) tells whether the file could be opened, so that a caller can tell a missing list
// from a refused one.
int ReadRecordFile(const std::string& path, size_t recordSize, int64_t maxRecords,
                   RecordLengthRule rule,
                   const RecordVisitor& visit, int64_t* lastWriteTime = nullptr,
                   bool* opened = nullptr);

// The same reading without the visits: the file's bytes in *bytes, cut to its whole
// records, and their number (-1 as above, *bytes then empty).
int ReadRecordBytes(const std::string& path, size_t recordSize, int64_t maxRecords,
                    RecordLengthRule rule, std::string* bytes, int64_t* lastWriteTime = nullptr,
                    bool* opened = nullptr);

// A record file read from its end (ReadRecordTail): its last records, and what the reading of
// the rest checks.
struct RecordTail {
  std::string bytes;        // the last whole records
  size_t headBytes = 0;     // the file's bytes before them, not read
  FileStamp stamp;          // the file's form at the open (also of a refused file)
  int64_t lastWriteTime = 0;
};

// Reads as ReadRecordBytes does, but only the last tailRecords records, unless the file was
// written so recently that its stamp may not yet tell its next form from this one (then all
// of them). The number of records of the file, or -1 as ReadRecordBytes.
int ReadRecordTail(const std::string& path, size_t recordSize, int64_t maxRecords,
                   RecordLengthRule rule, size_t tailRecords, RecordTail* tail,
                   bool* opened = nullptr);

// The first count bytes of the record file at path, opened as the loaders open it, only
// while it is still the form of stamp (same file, size and time to the nanosecond): false
// when it changed or could not be read.
bool ReadRecordHead(const std::string& path, const FileStamp& stamp, size_t count,
                    std::string* head);

// Finds a record in an open file of length bytes: the record at hint when it is whole and
// matches, else the first from the start that matches. Its offset with its bytes in
// *record, or -1 when none matches.
using RecordMatcher = std::function<bool(std::string_view record)>;
int64_t FindRecord(SharedFile& file, int64_t length, size_t recordSize, int64_t hint,
                   const RecordMatcher& matches, std::string* record);

// Whether a file of length bytes holds whole records of recordSize, at most maxRecords of
// them: what a loader with a length message accepts.
bool IsWholeRecordList(int64_t length, size_t recordSize, int64_t maxRecords);

// The text of the length message.
std::string RecordFormatMessage(const std::string& path, RecordLengthRule rule);

}  // namespace qor
