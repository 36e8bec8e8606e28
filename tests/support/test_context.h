#pragma once

#include <string_view>
#include <utility>

#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "framework/user_record.h"
#include "framework/widgets/program_context.h"

namespace qor::test {

// A program's context without an application object: its row, a command line and an own
// record kept here, no frame and no printer (the print commands do nothing). It must outlive
// the documents and views made with it.
class TestContext {
 public:
  explicit TestContext(std::string_view program, ConnectArgs args = {}, UserRecord own = {})
      : args_(std::move(args)), own_(std::move(own)), context_{*FindProgram(program), args_, own_} {}
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;

  operator const ProgramContext&() const { return context_; }
  const ConnectArgs& Args() const { return args_; }

 private:
  ConnectArgs args_;
  UserRecord own_;
  ProgramContext context_;
};

}  // namespace qor::test
