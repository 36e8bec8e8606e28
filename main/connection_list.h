#pragma once

#include <string>
#include <vector>

// The rows of the connection list: each logged-in user with the time of the login.
namespace qor {

class ConnectionList {
 public:
  // "name\t%m/%d %H:%M" for every user of NetDir/regist.qor whose login.qor exists, in
  // file order, from the marker's last-write time in local time.
  static std::vector<std::string> Rows(const std::string& netDir);
};

}  // namespace qor
