#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One user's whereabouts: the 256-byte record of bord.qor and of the day files in DST.
namespace qor {

class WhereaboutsRecord {
 public:
  static constexpr size_t kSize = 256;
  // Text field widths on disk, the terminating zero included.
  static constexpr size_t kNameWidth = 21;
  static constexpr size_t kDestinationWidth = 41;
  static constexpr size_t kWriterWidth = 22;
  static constexpr size_t kNoteWidth = 126;
  static constexpr size_t kDestinationBytes = kDestinationWidth - 1;

  enum State : int16_t { kEntered = 0, kPresent = 1, kGoneHome = 2 };

  virtual ~WhereaboutsRecord() = default;

  // Remembers path in every case; true when a whole record was read. Otherwise the texts
  // are empty and the times 0. The state is not read.
  bool ReadWhereabouts(const std::string& path);

  // Replaces the remembered file whole by the record stamped with the current local time,
  // holding it meanwhile. False when the file could not be held or written (or a text has
  // no CP932 form); the old file then stays as it was.
  bool WriteWhereabouts();

  // ReadWhereabouts, change, WriteWhereabouts, with the file held from the read to the
  // replace: a program changing one user's record (the main program's mark, a board's 在席)
  // never writes back a record that another program changed meanwhile. False when the file
  // could not be held or written.
  bool UpdateWhereabouts(const std::string& path,
                         const std::function<void(WhereaboutsRecord&)>& change);

  // The fields from a record's bytes (kSize of them), the state excepted.
  void Unpack(std::string_view record);
  // The bytes of the record with entry time now; nullopt when a text has no CP932 form.
  std::optional<std::string> Pack(const std::tm& now) const;

  int16_t state = kEntered;
  int16_t returnHour = 0;
  int16_t returnMinute = 0;
  int16_t arrivalHour = 0;
  int16_t arrivalMinute = 0;
  int16_t leavingHour = 0;
  int16_t leavingMinute = 0;
  int16_t entryMonth = 0;  // 1-12 as read
  int16_t entryDay = 0;
  int16_t entryHour = 0;
  int16_t entryMinute = 0;
  std::string writerToWrite;
  std::string returnNote;
  std::string writerRead;
  std::string destination;
  std::string name;
  std::string path;
};

}  // namespace qor
