// The settings broadcast reaches the "Qor" programs this program started, and no other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <memory>

#include "main/settings_broadcast.h"
#include "support/json_lines.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;

TEST(SettingsBroadcastTest, OnlyStartedQorProgramsAreTold) {
  App();
  TempFolder root;
  const std::string log = root / "standin.log";
  struct Program {
    const char* name;
    bool started;  // by this program (recorded in its map)
    bool told;
  };
  const Program programs[] = {
      {"QorCale", true, true}, {"QorRList", true, true}, {"Tools", true, false}, {"QorSList", false, false}};
  // The map, not the process list, decides who is told: QorSList runs like the others but is left
  // out of it, so its right name alone must not bring it the message.
  qor::StartedProgramMap started;
  std::vector<std::unique_ptr<QProcess>> processes;
  for (const Program& program : programs) {
    const fs::path file = root / program.name;
    fs::copy_file(QOR_TEST_BIN_DIR "/qor_stand_in_program", file);
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QOR_STANDIN_LOG", QString::fromStdString(log));
    process->setProcessEnvironment(env);
    process->start(QString::fromStdString(file.string()), {});
    ASSERT_TRUE(process->waitForStarted(5000));
    ASSERT_TRUE(WaitForFrame(*process, program.name)) << program.name;
    const auto pid = static_cast<std::uint32_t>(process->processId());
    if (program.started) started.Record(pid, pid);
    processes.push_back(std::move(process));
  }

  // The result counts the programs told: Tools is recorded but lacks the Qor name, and QorSList is
  // not recorded, which leaves 2.
  EXPECT_EQ(qor::BroadcastSettingsChanged(started), 2);
  const auto told = [&](const char* name) {
    for (const QJsonObject& o : JsonLines(log)) {
      if (o["program"].toString() == name && o["message"].toInteger() == qor::WM_RELOAD_SETTINGS) return true;
    }
    return false;
  };
  // The log lines may arrive after the broadcast returns, so the two expected ones are awaited
  // before the table is checked.
  ASSERT_TRUE(WaitFor([&] { return told("QorCale") && told("QorRList"); }));
  for (const Program& program : programs) EXPECT_EQ(told(program.name), program.told) << program.name;
  for (auto& process : processes) {
    process->kill();
    process->waitForFinished(5000);
  }
}

}  // namespace
