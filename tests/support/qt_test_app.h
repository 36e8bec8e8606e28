#pragma once

#include <functional>
#include <string>
#include <vector>

class QApplication;

// What the tests share: one offscreen QApplication, bounded waits that keep the
// event loop running, and a scratch folder per test.
namespace qor_test {

QApplication& App();

// Runs the event loop until condition holds or timeoutMs passes; returns the condition.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 15000);

// A new empty folder under the system's temporary folder.
std::string MakeTempFolder();

std::string ReadFile(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace qor_test
