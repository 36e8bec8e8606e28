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
  explicit CQorBbsAddDoc(const ProgramContext& context);

  bool AddCheck() const { return addCheck_; }
  PostEntry& Entry() { return entry_; }

 private:
  bool addCheck_;
  PostEntry entry_;
};

}  // namespace qor
