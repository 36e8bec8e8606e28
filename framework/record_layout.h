#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "framework/record_fields.h"
#include "framework/shifted_text.h"
#include "framework/stored_time.h"
#include "platform/cp932_codec.h"

// A record layout as data: one table of fields (member, offset, width, kind) drives both the
// unpacking and the packing of a fixed-size record, so each offset is written once.
//
// A new record declares its table in its .cpp file and calls the two functions:
//
//   constexpr RecordField<PostRecord> kFields[] = {
//       {FieldKind::kUint8, &PostRecord::state, 0},
//       {FieldKind::kInt16, &PostRecord::number, 12},
//       {FieldKind::kText, &PostRecord::title, 76, PostRecord::kTitleWidth, &IsShifted},
//   };
//   PostRecord::PostRecord(std::string_view bytes) { UnpackFields<PostRecord>(kFields, bytes, *this); }
//   std::optional<std::string> PostRecord::Pack() const {
//     std::string bytes(kSize, '\0');
//     if (!PackFields<PostRecord>(kFields, *this, bytes)) return std::nullopt;
//     return bytes;
//   }
//
// Fields are applied in table order; a text whose shift depends on another field (a list
// record's title on its type) comes after that field. Bytes outside the fields stay as they
// are (zero in a record that starts cleared).
namespace qor {

enum class FieldKind : uint8_t {
  kUint8,  // uint8_t member, one byte
  kInt8,   // int16_t member from a signed byte; packs its low byte
  kInt16,  // int16_t member, signed 16-bit little-endian
  kText,   // std::string member (UTF-8), zero-terminated CP932 text of the width
  kTime,   // ListTime member, the 18-byte StoredTime
  kDate,   // ListDate member, six 16-bit fields 0, 0, 0, day, month 0-11, full year
};

// A date as the records hold it in memory: full year, month 1-12; day 0 means none.
struct ListDate {
  int16_t year = 0;
  int16_t month = 1;
  int16_t day = 0;
  bool operator==(const ListDate&) const = default;
};

template <class Record>
struct RecordField {
  using Member = std::variant<uint8_t Record::*, int16_t Record::*, std::string Record::*,
                              ListTime Record::*, ListDate Record::*>;
  // A text field stored as ShiftedText when this says so (nullptr: never).
  using ShiftTest = bool (*)(const Record&);

  FieldKind kind;
  Member member;
  size_t offset;
  size_t width = 0;  // kText only; the other kinds have their fixed widths
  ShiftTest shifted = nullptr;
};

namespace record_layout_detail {

// The longest shifted text that unpacking unshifts without allocating.
inline constexpr size_t kMostStackedText = 256;

inline constexpr size_t kDateDayOffset = 6, kDateMonthOffset = 8, kDateYearOffset = 10;

// ShiftedText::UnshiftField of a copy, eight bytes at a time: each byte minus the shift value
// modulo 256, the carry kept within its byte.
inline void CopyUnshifted(std::string_view shifted, char* out) {
  constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
  constexpr uint64_t kDelta =
      0x0101010101010101u * static_cast<unsigned char>(-ShiftedText::kShiftValue);
  size_t at = 0;
  for (; at + sizeof(uint64_t) <= shifted.size(); at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, shifted.data() + at, sizeof word);
    word = ((word & kLowBits) + (kDelta & kLowBits)) ^ ((word ^ kDelta) & ~kLowBits);
    std::memcpy(out + at, &word, sizeof word);
  }
  for (; at < shifted.size(); ++at) {
    out[at] = static_cast<char>(static_cast<unsigned char>(shifted[at]) - ShiftedText::kShiftValue);
  }
}

template <class Record>
bool IsShifted(const RecordField<Record>& field, const Record& record) {
  return field.shifted && field.shifted(record);
}

}  // namespace record_layout_detail

// The date field at that offset of a record's bytes, as UnpackFields reads it.
inline ListDate UnpackDate(std::string_view bytes, size_t at) {
  using namespace record_layout_detail;
  return ListDate{fields::ReadInt16(bytes, at + kDateYearOffset),
                  static_cast<int16_t>(fields::ReadInt16(bytes, at + kDateMonthOffset) + 1),
                  fields::ReadInt16(bytes, at + kDateDayOffset)};
}

// Fills the record's members from bytes (a whole record of the layout).
template <class Record>
void UnpackFields(std::span<const RecordField<Record>> table, std::string_view bytes,
                  Record& record) {
  using namespace record_layout_detail;
  for (const RecordField<Record>& field : table) {
    const size_t at = field.offset;
    switch (field.kind) {
      case FieldKind::kUint8:
        record.*std::get<uint8_t Record::*>(field.member) = static_cast<uint8_t>(bytes[at]);
        break;
      case FieldKind::kInt8:
        record.*std::get<int16_t Record::*>(field.member) = static_cast<int8_t>(bytes[at]);
        break;
      case FieldKind::kInt16:
        record.*std::get<int16_t Record::*>(field.member) = fields::ReadInt16(bytes, at);
        break;
      case FieldKind::kText: {
        const std::string_view stored = fields::RawText(bytes, at, field.width);
        std::string& text = record.*std::get<std::string Record::*>(field.member);
        if (!IsShifted(field, record)) {
          Cp932Codec::Decode(stored, text);
          break;
        }
        // Unshifted on the stack: a list decodes a title for every row it shows.
        char unshifted[kMostStackedText];
        if (stored.size() > sizeof unshifted) {
          Cp932Codec::Decode(ShiftedText::Unshifted(stored), text);
          break;
        }
        CopyUnshifted(stored, unshifted);  // no zero: RawText ends before it
        Cp932Codec::Decode(std::string_view(unshifted, stored.size()), text);
        break;
      }
      case FieldKind::kTime:
        record.*std::get<ListTime Record::*>(field.member) =
            StoredTime::Unpack(bytes.substr(at)).ToListTime();
        break;
      case FieldKind::kDate:
        record.*std::get<ListDate Record::*>(field.member) = UnpackDate(bytes, at);
        break;
    }
  }
}

// Writes the record's members into bytes (sized for the layout). False when a text has no
// CP932 form; bytes are then incomplete and must not be stored.
template <class Record>
bool PackFields(std::span<const RecordField<Record>> table, const Record& record,
                std::string& bytes) {
  using namespace record_layout_detail;
  for (const RecordField<Record>& field : table) {
    const size_t at = field.offset;
    switch (field.kind) {
      case FieldKind::kUint8:
        bytes[at] = static_cast<char>(record.*std::get<uint8_t Record::*>(field.member));
        break;
      case FieldKind::kInt8:
        bytes[at] = static_cast<char>(record.*std::get<int16_t Record::*>(field.member) & 0xFF);
        break;
      case FieldKind::kInt16:
        fields::WriteInt16(bytes, at, record.*std::get<int16_t Record::*>(field.member));
        break;
      case FieldKind::kText: {
        std::optional<std::string> stored = fields::EncodeForField(
            record.*std::get<std::string Record::*>(field.member), field.width);
        if (!stored) return false;
        if (IsShifted(field, record)) ShiftedText::Shift(*stored);
        fields::PutRaw(bytes, at, field.width, *stored);
        break;
      }
      case FieldKind::kTime:
        StoredTime::FromListTime(record.*std::get<ListTime Record::*>(field.member))
            .PackInto(bytes, at);
        break;
      case FieldKind::kDate: {
        // A date without a day writes nothing: all zero in a record that starts cleared.
        const ListDate& date = record.*std::get<ListDate Record::*>(field.member);
        if (date.day == 0) break;
        fields::WriteInt16(bytes, at + kDateDayOffset, date.day);
        fields::WriteInt16(bytes, at + kDateMonthOffset, static_cast<int16_t>(date.month - 1));
        fields::WriteInt16(bytes, at + kDateYearOffset, date.year);
        break;
      }
    }
  }
  return true;
}

}  // namespace qor
