#pragma once

#include <chrono>
#include <functional>

class QApplication;

// The offscreen Qt application of a test program and the bounded wait that keeps its event
// loop running.
namespace qor::test {

// The test program's one QApplication (offscreen unless QT_QPA_PLATFORM says otherwise),
// made at the first call; an application the test made itself is used as it is.
QApplication& App();

// Runs the event loop until condition holds or the time is up; returns the condition.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(15));

}  // namespace qor::test
