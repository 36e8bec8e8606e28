/*
 * Checks that a named hold is visible across processes for as long as some instance has it. The
 * helper qor_instance looks for another holder, takes its own hold and reports both in one line,
 * after which the test asks AnotherExists from its own process. The run folder has to be set
 * before a helper starts, as the child inherits the environment.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdlib>
#include <string>

#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::test::App();
    folder_ = qor::test::MakeTempFolder();
    ASSERT_FALSE(folder_.empty());
    // A run folder of its own keeps each test apart from other holds under the same names.
    setenv("QOR_RUNDIR", (folder_ + "/run").c_str(), 1);
  }
  void TearDown() override { unsetenv("QOR_RUNDIR"); }

  // Starts qor_instance and returns what it saw before it took its hold.
  std::string StartInstance(QProcess& process, const char* name) {
    process.start(QOR_TEST_BIN_DIR "/qor_instance", {name});
    if (!process.waitForStarted(5000)) return "not started";
    // The line ends in "held", so the hold is in place once it has been read.
    qor::test::WaitFor([&] { return process.canReadLine(); });
    return process.readLine().trimmed().toStdString();
  }

  static void End(QProcess& process) {
    // The end of its input is the helper's signal to finish normally.
    process.closeWriteChannel();
    process.waitForFinished(5000);
  }

  std::string folder_;
};

TEST_F(SingleInstanceTest, ExistsWhileAnyInstanceHoldsTheName) {
  EXPECT_FALSE(qor::SingleInstance::AnotherExists("hPrevInstance"));
  QProcess first;
  QProcess second;
  EXPECT_EQ(StartInstance(first, "hPrevInstance"), "none held");
  EXPECT_TRUE(qor::SingleInstance::AnotherExists("hPrevInstance"));
  EXPECT_FALSE(qor::SingleInstance::AnotherExists("QorOther"));
  // A second copy sees the first and still runs beside it, holding as well.
  EXPECT_EQ(StartInstance(second, "hPrevInstance"), "exists held");
  End(first);
  EXPECT_TRUE(qor::SingleInstance::AnotherExists("hPrevInstance"));
  second.kill();  // an instance that dies gives its hold up too
  second.waitForFinished(5000);
  EXPECT_FALSE(qor::SingleInstance::AnotherExists("hPrevInstance"));
}

TEST_F(SingleInstanceTest, OwnHoldCountsAndBadNamesAreNeverHeld) {
  qor::SingleInstance instance;
  ASSERT_TRUE(instance.Hold("QorMain"));
  EXPECT_TRUE(instance.IsHeld());
  EXPECT_TRUE(qor::SingleInstance::AnotherExists("QorMain"));
  instance.Release();
  EXPECT_FALSE(qor::SingleInstance::AnotherExists("QorMain"));
  // Empty, dot and slash names do not denote a plain entry inside a folder.
  for (const char* bad : {"", ".", "..", "../QorMain", "a/b"}) {
    EXPECT_FALSE(instance.Hold(bad)) << bad;
    EXPECT_FALSE(qor::SingleInstance::AnotherExists(bad)) << bad;
  }
}

}  // namespace
