#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace qor::test {

// Starts the helper program once per writer (1..writers, with the writer's number and the
// count as its last arguments), all at once, and gathers the numbers of their "ok N" lines.
// Any other line, a number told twice or a helper that does not end well fails the test.
inline std::set<int> RunNumberingWriters(const std::string& program, const std::string& folder,
                                         int writers, int count) {
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (int writer = 1; writer <= writers; ++writer) {
    children.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
        program, folder, std::to_string(writer), std::to_string(count)}));
    EXPECT_TRUE(children.back()->Started()) << program;
  }
  std::set<int> reported;
  for (auto& child : children) {
    while (std::optional<std::string> line = child->ReadLine()) {
      int number = 0;
      if (std::sscanf(line->c_str(), "ok %d", &number) != 1) {
        ADD_FAILURE() << "a writer told: " << *line;
        continue;
      }
      EXPECT_TRUE(reported.insert(number).second) << "number " << number << " twice";
    }
    EXPECT_EQ(child->Wait(), 0);
  }
  return reported;
}

}  // namespace qor::test
