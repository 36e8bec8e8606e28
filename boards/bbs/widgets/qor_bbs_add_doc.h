#pragma once

#include "boards/bbs/post_entry.h"
#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "framework/widgets/qor_document.h"

namespace qor {

// The post entry's document: the post being written, titled with the login name, and
// whether an empty body is asked about (user settings, Environment/AddCheck).
class CQorBbsAddDoc : public CQorDocument {
  Q_OBJECT

 public:
  // From the running program's command line and own record.
  explicit CQorBbsAddDoc(const ProgramInfo& program);
  CQorBbsAddDoc(const ProgramInfo& program, const ConnectArgs& args, const UserRecord& own);

  bool AddCheck() const { return addCheck_; }
  PostEntry& Entry() { return entry_; }

 private:
  bool addCheck_;
  PostEntry entry_;
};

}  // namespace qor
