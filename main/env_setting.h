#pragma once

#include <cstddef>
#include <span>
#include <string>

// One control of the settings sheet and the key it edits: where the key lives, what it
// holds when missing, and when OK writes it. The pages are tables of these (env_pages.h).
namespace qor {

class CMainApp;

enum class SettingsFile { kUser, kMachine };

enum class SettingKind {
  kCheck,       // a check box, stored "1"/"0", read as a number
  kText,        // an edit, written as typed
  kPeriod,      // seconds in an edit, written as typed; in memory the number of its text
  kNumber,      // an edit that takes whole numbers only
  kColour,      // a colour reference (0x00BBGGRR) as decimal text, chosen with 参照
  kChoice,      // a drop-down list: the index of its entry, the entry's stored value on disk
  kUserNumber,  // NameNumber: the page's user while the automatic login is checked, else 0
  kBirthday,    // YYYYMMDD in three edits: year (id), month, day (partIds)
  kWave,        // the path of a sound file, played with 聞く and chosen with 参照
};

enum class WriteRule { kAlways, kWhenChanged };

// A value the main program keeps in memory as well, as text.
struct MemoryField {
  std::string (*get)(const CMainApp&);
  void (*set)(CMainApp&, const std::string&);
};

struct EnvSetting {
  int id;                   // the control (the edit, check or list; the sample of a colour)
  const char* caption;      // the check's text or the label beside the control
  const char* key;          // nullptr: a control that shows and stores nothing
  const char* defaultValue = "0";
  SettingKind kind = SettingKind::kCheck;
  SettingsFile file = SettingsFile::kUser;
  WriteRule rule = WriteRule::kAlways;
  const MemoryField* memory = nullptr;  // read from memory and kept there on OK
  size_t limit = 0;                     // the edit's limit in bytes (0: none)
  std::span<const char* const> choices = {};  // kChoice: the list's entries
  std::span<const char* const> stored = {};   // kChoice: the stored value of each entry
  int buttonId = 0;                     // 参照 of a colour or a sound, 変更 of the user
  int playId = 0;                       // 聞く of a sound
  const char* browseTitle = nullptr;    // the file dialog's title of a sound
  int partIds[2] = {0, 0};              // kBirthday: month and day edits
  size_t partLimits[2] = {0, 0};
  int beside = 0;                       // an edit that follows this control on its row
  const char* suffix = nullptr;         // the text after an edit
};

}  // namespace qor
