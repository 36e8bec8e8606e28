#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "main/env_pages.h"

// The values of one page of the settings sheet, as its controls show them: a check "1" or
// "0", an edit its text, a colour its decimal value, a list the index of its entry ("-1":
// none). The page reads its keys once, when it is first shown, and writes them on OK.
namespace qor {

class CMainApp;

class EnvPageValues {
 public:
  EnvPageValues(const EnvPage& page, CMainApp& app) : page_(page), app_(app) {}

  const EnvPage& Page() const { return page_; }
  void Read();
  bool IsRead() const { return read_; }

  std::string Value(int id) const;
  void SetValue(int id, const std::string& value);

  // The user whose number NameNumber takes (page 全般), and its display name.
  int UserNumber() const { return userNumber_; }
  const std::string& UserName() const { return userName_; }
  void SetUser(int number, const std::string& name);

  // The first control whose text must be a whole number and is not.
  std::optional<int> FirstBadNumber() const;

  // Writes the page's keys in table order. The settings files that refused a write are
  // added to failed; a value kept in memory follows only a key that was written.
  void Write(std::vector<std::string>* failed);
  // After Write: the memory value of that control changed.
  bool Changed(int id) const { return changed_.count(id) != 0; }

  // The number of a typed text: its leading decimal digits, none giving 0.
  static int LeadingNumber(const std::string& text);
  static bool IsWholeNumber(const std::string& text);

 private:
  std::string FileOf(const EnvSetting& setting) const;
  std::string ReadValue(const EnvSetting& setting);
  // The text OK writes for the setting; nullopt: nothing.
  std::optional<std::string> TextToWrite(const EnvSetting& setting) const;

  const EnvPage& page_;
  CMainApp& app_;
  std::map<int, std::string> values_;
  std::set<int> changed_;
  bool read_ = false;
  int userNumber_ = 0;
  std::string userName_;
};

}  // namespace qor
