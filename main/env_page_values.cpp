#include "main/env_page_values.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "framework/network_file.h"
#include "framework/user_record.h"
#include "main/main_app.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string CheckText(int number) { return number != 0 ? "1" : "0"; }

// A colour read as text and taken as a decimal number, kept as the unsigned reference.
std::string ColourText(const std::string& text) {
  return std::to_string(static_cast<uint32_t>(std::strtoll(Trimmed(text).c_str(), nullptr, 10)));
}

constexpr size_t kColourBuffer = 16;  // 15 characters

}  // namespace

int EnvPageValues::LeadingNumber(const std::string& text) {
  long long number = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
  }
  return static_cast<int>(number);
}

bool EnvPageValues::IsWholeNumber(const std::string& text) {
  const std::string number = Trimmed(text);
  size_t digits = (!number.empty() && (number[0] == '-' || number[0] == '+')) ? 1 : 0;
  if (digits == number.size() || number.size() - digits > 9) return false;
  return std::all_of(number.begin() + static_cast<std::ptrdiff_t>(digits), number.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string EnvPageValues::FileOf(const EnvSetting& setting) const {
  return setting.file == SettingsFile::kMachine ? app_.iniName : app_.userSettingsPath;
}

std::string EnvPageValues::Value(int id) const {
  const auto it = values_.find(id);
  return it == values_.end() ? std::string() : it->second;
}

void EnvPageValues::SetValue(int id, const std::string& value) { values_[id] = value; }

void EnvPageValues::SetUser(int number, const std::string& name) {
  userNumber_ = number;
  userName_ = name;
}

void EnvPageValues::Read() {
  read_ = true;
  for (const EnvSetting& setting : page_.settings) values_[setting.id] = ReadValue(setting);
}

std::string EnvPageValues::ReadValue(const EnvSetting& setting) {
  if (!setting.key) return app_.netDir;
  const char* section = page_.section;
  const std::string file = FileOf(setting);
  if (setting.memory) {
    const std::string memory = setting.memory->get(app_);
    return setting.kind == SettingKind::kCheck ? CheckText(std::atoi(memory.c_str())) : memory;
  }
  switch (setting.kind) {
    case SettingKind::kCheck:
      return CheckText(ReadProfileInt(section, setting.key, std::atoi(setting.defaultValue), file));
    case SettingKind::kNumber:
      return std::to_string(ReadProfileInt(section, setting.key, std::atoi(setting.defaultValue), file));
    case SettingKind::kColour:
      return ColourText(ReadProfileString(section, setting.key, setting.defaultValue, file, kColourBuffer));
    case SettingKind::kChoice: {
      const std::string stored =
          std::to_string(ReadProfileInt(section, setting.key, std::atoi(setting.defaultValue), file));
      const auto it = std::find(setting.stored.begin(), setting.stored.end(), stored);
      return it == setting.stored.end() ? "-1" : std::to_string(it - setting.stored.begin());
    }
    case SettingKind::kUserNumber: {
      userNumber_ = ReadProfileInt(section, setting.key, 0, file);
      userName_.clear();
      if (userNumber_ != 0) {
        UserRecord user;
        if (user.LoadUserRecord(NetworkFilePath(app_.netDir, NetworkFile::kUserDirectory), userNumber_)) {
          userName_ = user.GetName();
        }
      }
      return std::to_string(userNumber_);
    }
    case SettingKind::kBirthday: {
      const int value = ReadProfileInt(section, setting.key, 0, file);
      values_[setting.partIds[0]] = std::to_string(value % 10000 / 100);
      values_[setting.partIds[1]] = std::to_string(value % 100);
      return std::to_string(value / 10000);
    }
    case SettingKind::kText:
    case SettingKind::kPeriod:
    case SettingKind::kWave:
      break;
  }
  return ReadProfileString(section, setting.key, setting.defaultValue, file, setting.limit + 1);
}

std::optional<int> EnvPageValues::FirstBadNumber() const {
  if (!read_) return std::nullopt;
  for (const EnvSetting& setting : page_.settings) {
    if (setting.kind == SettingKind::kNumber && !IsWholeNumber(Value(setting.id))) return setting.id;
  }
  return std::nullopt;
}

std::optional<std::string> EnvPageValues::TextToWrite(const EnvSetting& setting) const {
  const std::string value = Value(setting.id);
  switch (setting.kind) {
    case SettingKind::kCheck:
      return CheckText(std::atoi(value.c_str()));
    case SettingKind::kNumber:
      return std::to_string(std::atoi(Trimmed(value).c_str()));
    case SettingKind::kChoice: {
      const int index = std::atoi(value.c_str());
      // No entry chosen (a stored value none of the entries has): the key stays as it was.
      if (index < 0 || static_cast<size_t>(index) >= setting.stored.size()) return std::nullopt;
      return std::string(setting.stored[static_cast<size_t>(index)]);
    }
    case SettingKind::kUserNumber:
      return std::to_string(Value(kAutoLoginCheck) == "1" ? userNumber_ : 0);
    case SettingKind::kBirthday: {
      char text[40];
      std::snprintf(text, sizeof text, "%04d%02d%02d", LeadingNumber(value),
                    LeadingNumber(Value(setting.partIds[0])), LeadingNumber(Value(setting.partIds[1])));
      return std::string(text);
    }
    case SettingKind::kColour:
    case SettingKind::kText:
    case SettingKind::kPeriod:
    case SettingKind::kWave:
      break;
  }
  return value;
}

void EnvPageValues::Write(std::vector<std::string>* failed) {
  changed_.clear();
  if (!read_) return;
  for (const EnvSetting& setting : page_.settings) {
    if (!setting.key) continue;
    const std::optional<std::string> text = TextToWrite(setting);
    if (!text) continue;
    // The memory form: a period is the number of its text, a check its "1"/"0".
    const std::string memoryValue =
        setting.kind == SettingKind::kPeriod ? std::to_string(LeadingNumber(*text)) : *text;
    if (setting.rule == WriteRule::kWhenChanged && setting.memory &&
        std::atoi(setting.memory->get(app_).c_str()) == std::atoi(memoryValue.c_str())) {
      continue;
    }
    const std::string file = FileOf(setting);
    // Without a user folder the user settings are not written (DECISIONS, command lines).
    if (file.empty()) continue;
    if (!WriteProfileString(page_.section, setting.key, *text, file)) {
      if (failed && std::find(failed->begin(), failed->end(), ProfilePath(file)) == failed->end()) {
        failed->push_back(ProfilePath(file));
      }
      continue;
    }
    if (setting.memory) {
      if (setting.memory->get(app_) != memoryValue) changed_.insert(setting.id);
      setting.memory->set(app_, memoryValue);
    }
  }
}

}  // namespace qor
