#pragma once

#include <string>

#include "boards/bbs/reader_record.h"
#include "framework/record_array.h"

namespace qor {

// The readers of one post in the order of their first reading.
class ReaderList : public RecordArray<ReaderRecord> {
 public:
  std::string folder;  // of the log
  std::string path;    // the log
};

// Fills list from the reader log at path (writers denied): 1, also with an empty list when
// the log is missing (the post has no readers); -1 with an empty list when its length is
// not a multiple of the entry size ("<path>ファイルの形式が違います" was shown).
int LoadReaderLog(ReaderList& list, const std::string& path);

// The author may update a post while its reader log holds exactly one entry, his own
// from posting; a missing log gives no right.
bool AuthorMayUpdatePost(const std::string& logPath);

}  // namespace qor
