/*
 * Loads a view's font from a settings section and later writes back only the keys that differ from
 * a copy the caller kept from loading. Height decides in both directions whether the other keys
 * are touched at all.
 */
#include "framework/view_font_settings.h"

#include "platform/cp932_codec.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

constexpr size_t kFaceNameBytes = 31;

// The integer keys after Height, in the order they are read and written.
constexpr struct {
  const char* key;
  int ViewFontSettings::*field;
  int defaultValue;
} kIntegerKeys[] = {
    {"Weight", &ViewFontSettings::weight, 0},
    {"Italic", &ViewFontSettings::italic, 0},
    {"Underline", &ViewFontSettings::underline, 0},
    {"PitchAndFamily", &ViewFontSettings::pitchAndFamily, 0},
    {"CharSet", &ViewFontSettings::charSet, 1},
};

}  // namespace

bool ViewFontSettings::Load(const std::string& section, const std::string& file) {
  *this = ViewFontSettings();
  height = ReadProfileInt(section, "Height", 0, file);
  if (height == 0) return false;
  // A missing CharSet becomes 1 here, whereas a load that stopped at Height 0 leaves charSet at 0.
  for (const auto& k : kIntegerKeys) this->*k.field = ReadProfileInt(section, k.key, k.defaultValue, file);
  // The limit counts CP932 bytes, not UTF-8 bytes: a name made of two-byte characters keeps at
  // most 15 of them.
  faceName = Cp932Codec::CutUtf8(ReadProfileString(section, "FaceName", "System", file, 128),
                                 kFaceNameBytes);
  return true;
}

void ViewFontSettings::SaveChanges(const std::string& section, const std::string& file,
                                   const ViewFontSettings& atLoad) const {
  if (file.empty()) return;
  // Written before the test for 0, so a change from 12 to 0 is still stored; the other keys then
  // stay in the file as they were.
  if (height != atLoad.height) WriteProfileInt(section, "Height", height, file);
  if (height == 0) return;
  for (const auto& k : kIntegerKeys) {
    if (this->*k.field != atLoad.*k.field) WriteProfileInt(section, k.key, this->*k.field, file);
  }
  if (faceName != atLoad.faceName) WriteProfileString(section, "FaceName", faceName, file);
}

}  // namespace qor
