#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "support/temp_folder.h"

namespace qor::test {

// A network folder for one test with the user folders "%03d" below it.
class UserFolders {
 public:
  const std::string& Net() const { return net_.Path(); }
  std::string operator/(const std::string& name) const { return net_ / name; }

  std::string Folder(int user) const {
    char name[8];
    std::snprintf(name, sizeof name, "/%03d", user);
    return net_.Path() + name;
  }
  std::string File(int user, const std::string& name) const { return Folder(user) + "/" + name; }
  void Make(int user) const { mkdir(Folder(user).c_str(), 0755); }

 private:
  TempFolder net_;
};

// Puts the clock at a moment of local time, local time being UTC, for the life of the
// object (month 1-12).
class FixedLocalTime {
 public:
  FixedLocalTime(int year, int month, int day, int hour, int minute, int second = 0) {
    setenv("TZ", "UTC", 1);
    tzset();
    std::tm at{};
    at.tm_year = year - 1900;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = second;
    Clock::SetForTest(timegm(&at));
  }
  FixedLocalTime(const FixedLocalTime&) = delete;
  FixedLocalTime& operator=(const FixedLocalTime&) = delete;
  ~FixedLocalTime() { Clock::SetForTest(std::nullopt); }
};

}  // namespace qor::test
