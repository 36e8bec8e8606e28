#pragma once

#include <string>
#include <vector>

#include "framework/record_array.h"

// The rows of the connection list: each logged-in user with the time of the login.
namespace qor {

struct ConnectionEntry {
  std::string name;       // display name
  std::string loginTime;  // "%m/%d %H:%M" of the login marker's last-write time, local
};

class ConnectionList : public RecordArray<ConnectionEntry> {
 public:
  // Every user of NetDir/regist.qor whose login.qor exists, in file order. The number of
  // entries (none when the directory cannot be read).
  int Load(const std::string& netDir);

  // The list box rows "name\t%m/%d %H:%M" of those entries.
  static std::vector<std::string> Rows(const std::string& netDir);
};

}  // namespace qor
