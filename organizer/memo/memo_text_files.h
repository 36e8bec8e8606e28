#pragma once

#include <cstdint>
#include <string>

#include "organizer/memo/memo_list.h"
#include "organizer/memo/memo_record.h"

// The texts of the memos: mem%04d.txt and, when the store runs on its own, the revision
// index mem%04d.lvl. Texts are passed in and out with "\n" line ends, as the text pane
// holds them; on disk they are CP932 with CR LF, stored shifted.
//
// Connected: mem%04d.txt holds the latest text whole.
// On its own: mem%04d.txt holds every revision as a 32-bit length followed by the text, and
// mem%04d.lvl one entry per revision, the 32-bit offset of its text (just after the length)
// and its 32-bit length. Little-endian.
namespace qor {

// Level 0 stands for the latest revision; level n for revision n, counted from 1.
inline constexpr int kLatestLevel = 0;

std::string MemoTextName(int number);   // "mem%04d.txt"
std::string MemoIndexName(int number);  // "mem%04d.lvl"

// True when the text or the index file of that number exists in the folder.
bool MemoFilesPresent(const std::string& folder, int number);

// Writes the text of a new memo into new files (never over files that exist); on its own
// the first revision and its index entry (4, L). False when something could not be written
// or the text has no CP932 form; nothing of it then stays.
bool WriteFirstText(const std::string& folder, int16_t number, const std::string& text, bool own);

// Deletes the text and index files of a memo (what is missing already counts as deleted).
void RemoveMemoFiles(const std::string& folder, int number);

// Stores an update of the memo at index: connected, the text replaces the file; on its own
// it is appended as a revision with its index entry and the revision count grows by one.
// Then the update time becomes now and the record is rewritten. False when the text could
// not be stored (the record is then left alone) or the record not be rewritten.
bool AppendRevision(MemoList& list, int index, const std::string& text, bool own);

// The text of a level of the memo. Without an index file the whole text file is one text.
// An entry that is missing, or whose offset and length do not lie within the text file,
// reads as an empty text, as does a text file that cannot be opened.
std::string ReadRevision(const std::string& folder, const MemoRecord& record, int level);

}  // namespace qor
