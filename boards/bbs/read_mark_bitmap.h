#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/list_record.h"

namespace qor {

// The read marks of one user on one board: "chk0" + user text + ".chk", 2000 bytes; post
// n is read when bit (n - 1) mod 5 of byte (n - 1) div 5 is set. Bits are only ever set.
class ReadMarkBitmap {
 public:
  static constexpr size_t kSize = 2000;
  static constexpr int kFirstPost = 1;
  static constexpr int kLastPost = 5 * static_cast<int>(kSize);

  ReadMarkBitmap() : bytes_(kSize, '\0') {}

  // Reads the file (writers denied); a shorter file reads as its bytes followed by zeros.
  // False with every bit clear when it cannot be opened.
  bool Load(const std::string& path);
  // Takes the first kSize bytes of a file's content, zeros behind a short one.
  void Assign(std::string_view bytes);

  static bool InRange(int post) { return post >= kFirstPost && post <= kLastPost; }
  // A post outside kFirstPost..kLastPost counts as read: it never indexes the bitmap.
  // Inline: a load asks it for every post it files.
  bool IsSet(int post) const {
    if (!InRange(post)) return true;
    const int index = post - 1;
    return (static_cast<unsigned char>(bytes_[static_cast<size_t>(index / 5)]) >> (index % 5)) & 1;
  }
  // Does nothing for a post outside the range.
  void Set(int post);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

inline bool IsPostRead(const ReadMarkBitmap& bitmap, int post) { return bitmap.IsSet(post); }

// "chk0" + user + ".chk".
std::string ReadMarkFileName(const std::string& user);
// "bbs%04d.chk", the reader log of post n.
std::string ReaderLogName(int post);

// Marks the post (its number B) read for user (the three-digit user text) in the board
// folder: a reader log entry first, then the bit, the bitmap held exclusively throughout.
// A post already marked, or outside the bitmap's range, writes nothing. True when the post
// is marked (or was already); false when a file could not be opened, created or written,
// and the bit then stays clear. On true the record's in-memory state becomes state.
bool MarkPostRead(ListRecord& record, uint8_t state, const std::string& folder,
                  const std::string& user);

// The post entry's form for the author of a new post: a reader log that cannot be opened
// or written is skipped and the bit is set all the same; the record is left alone.
bool MarkPostRead(const ListRecord& record, const std::string& folder, const std::string& user);

}  // namespace qor
