#include "updater/update_list.h"

#include "platform/shared_file.h"

namespace qor {

std::vector<std::string> UpdateList::Parse(std::string_view bytes) {
  std::vector<std::string> names;
  std::string name;
  for (const char c : bytes) {
    if (c == '\n') continue;
    if (c != '\r') {
      name += c;
      continue;
    }
    if (!name.empty()) names.push_back(std::move(name));
    name.clear();
  }
  if (!name.empty()) names.push_back(std::move(name));
  return names;
}

std::optional<std::vector<std::string>> UpdateList::Read(const std::string& path) {
  SharedFile file;
  if (!file.Open(path, kModeRead | kShareDenyWrite)) return std::nullopt;
  std::string bytes;
  if (file.Length() > kMostBytes || !file.ReadAll(&bytes)) return std::nullopt;
  return Parse(bytes);
}

}  // namespace qor
