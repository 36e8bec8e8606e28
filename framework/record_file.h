#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/shared_file.h"

// The one reader of record files that every loader shares.
namespace qor {

enum class RecordLengthRule {
  kNone,               // whole records are read, a trailing partial record is ignored
  kMessageInline,      // length not a multiple: "<path>ファイルの形式が違います"
  kMessageLineBreak,   // length not a multiple: "<path>\nファイルの形式が違います"
};

// The outcome of looking a record up in a record file: found, not there (or the file could
// not be read), or a file whose length is not a whole number of records.
enum class RecordLookup { kFound, kMissing, kBadFormat };

// Called for each whole record in file order with its byte offset; false stops the reading.
using RecordVisitor = std::function<bool(std::string_view record, int64_t offset)>;

// Opens path for reading with writers denied (OpenWithRetry). A file that cannot be opened
// or read gives -1 without a message. Under a message rule, a length that is not a whole
// multiple of recordSize shows the message (OK button) and gives -1 before any record is
// visited. Otherwise returns the number of records visited and, when asked, the file's
// last-write time. *opened (when given) tells whether the file could be opened, so that a
// caller can tell a missing list from a refused one.
int ReadRecordFile(const std::string& path, size_t recordSize, RecordLengthRule rule,
                   const RecordVisitor& visit, int64_t* lastWriteTime = nullptr,
                   bool* opened = nullptr);

// Finds a record in an open file of length bytes: the record at hint when it is whole and
// matches, else the first from the start that matches. Its offset with its bytes in
// *record, or -1 when none matches.
using RecordMatcher = std::function<bool(std::string_view record)>;
int64_t FindRecord(SharedFile& file, int64_t length, size_t recordSize, int64_t hint,
                   const RecordMatcher& matches, std::string* record);

// The text of the length message.
std::string RecordFormatMessage(const std::string& path, RecordLengthRule rule);

}  // namespace qor
