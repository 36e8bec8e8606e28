/*
 * Converts a program entry to and from its fixed-size record, leaving the first 10 bytes to
 * LauncherMenuRecord and adding the title and path texts.
 */
#include "main/launcher_program_record.h"

#include "framework/record_fields.h"
#include "main/launcher_menu_record.h"
#include "platform/cp932_codec.h"

namespace qor {

std::optional<std::string> LauncherProgramRecord::Pack(const LauncherEntry& entry) {
  std::optional<std::string> path = Cp932Codec::Encode(entry.programPath);
  // At most 480 bytes pass, so at least one zero byte always follows the path in its field.
  if (!path || path->size() >= kPathWidth) return std::nullopt;
  std::string record(kSize, '\0');
  record.replace(0, LauncherMenuRecord::kSize, LauncherMenuRecord::Pack(entry));
  if (!fields::WriteText(record, kTitleOffset, kTitleWidth, entry.title)) return std::nullopt;
  fields::PutRaw(record, kPathOffset, kPathWidth, *path);
  return record;
}

LauncherEntry LauncherProgramRecord::Unpack(std::string_view record) {
  const LauncherEntry head = LauncherMenuRecord::Unpack(record);
  LauncherEntry entry =
      LauncherEntry::Program(head.rect, fields::ReadText(record, kTitleOffset, kTitleWidth),
                             fields::ReadText(record, kPathOffset, kPathWidth));
  // Program gets no function id, so the stored one is set afterwards.
  entry.functionId = head.functionId;
  return entry;
}

}  // namespace qor
