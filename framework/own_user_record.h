#pragma once

#include "framework/connect_args.h"
#include "framework/user_record.h"

namespace qor {

// LoadOwnUserRecord: the user's own record from regist.qor beside the user's folder, found
// by the own user number. Always true: a missing file or number leaves the record as it was
// (empty), unreported. Nothing is read when the line left UserFolder unset.
bool LoadOwnUserRecord(const ConnectArgs& args, UserRecord* record);

}  // namespace qor
