#pragma once

#include <functional>

#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "framework/user_record.h"

class QPrinter;

namespace qor {

class CQorFrame;

// What the application object hands every document and view it makes: the program's row, its
// command line and own record, its frame and its printer. The application owns it for the
// program's whole run; documents and views keep a reference.
struct ProgramContext {
  const ProgramInfo& program;
  const ConnectArgs& args;
  const UserRecord& ownRecord;  // empty for the programs that load none
  // The main frame; null until it is made (the document is made before it).
  CQorFrame* frame = nullptr;
  // The printer the print set-up chose; without one the print commands do nothing, and a
  // null printer (no print module) is told as no printer installed.
  std::function<QPrinter*()> printer = {};
};

}  // namespace qor
