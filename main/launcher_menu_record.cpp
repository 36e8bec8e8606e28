/*
 * Converts a function entry to and from its fixed-size record: four 16-bit edges, then the
 * function id. The title is not stored, so a changed one is lost on saving; Unpack gets it from
 * the function table again.
 */
#include "main/launcher_menu_record.h"

#include "framework/record_fields.h"

namespace qor {
namespace {

constexpr size_t kFunctionIdOffset = 8;

}  // namespace

std::string LauncherMenuRecord::Pack(const LauncherEntry& entry) {
  // Starts as zeros, so bytes that no field covers are written as 0.
  std::string record(kSize, '\0');
  fields::WriteInt16(record, 0, entry.rect.left);
  fields::WriteInt16(record, 2, entry.rect.top);
  fields::WriteInt16(record, 4, entry.rect.right);
  fields::WriteInt16(record, 6, entry.rect.bottom);
  fields::WriteInt16(record, kFunctionIdOffset, entry.functionId);
  return record;
}

LauncherEntry LauncherMenuRecord::Unpack(std::string_view record) {
  return LauncherEntry::Function(fields::ReadInt16(record, kFunctionIdOffset),
                                 {fields::ReadInt16(record, 0), fields::ReadInt16(record, 2),
                                  fields::ReadInt16(record, 4), fields::ReadInt16(record, 6)});
}

}  // namespace qor
