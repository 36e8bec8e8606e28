/*
 * Derives path and number from the connect arguments, then has the record load itself.
 */
#include "framework/own_user_record.h"

namespace qor {

bool LoadOwnUserRecord(const ConnectArgs& args, UserRecord* record) {
  const std::string path = OwnUserDirectoryPath(args);
  if (!path.empty()) record->LoadUserRecord(path, OwnUserNumber(args));
  return true;
}

}  // namespace qor
