#pragma once

#include "framework/connect_args.h"
#include "framework/widgets/qor_document.h"
#include "messaging/telmemo/common/tel_memo_reading.h"

namespace qor {

// The document of a memo viewer: the one memo of the command line's number. Its title is
// the LoginName; it stores nothing.
class CQorTelMemoReadDoc : public CQorDocument {
  Q_OBJECT
 public:
  // The program row's sentSide reads the sent memo (QorSTel).
  explicit CQorTelMemoReadDoc(const ProgramContext& context);

  TelMemoSide Side() const { return side_; }
  TelMemoReading& Reading() { return reading_; }

 private:
  TelMemoSide side_;
  TelMemoReading reading_;
};

}  // namespace qor
