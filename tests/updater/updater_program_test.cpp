// The updater as its own process: a PC's program folder with the updater's program file and
// a stand-in main program that logs its command line, and a network folder with file.txt.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QJsonObject>
#include <QProcess>
#include <filesystem>

#include "platform/profile_string.h"
#include "support/file_bytes.h"
#include "support/json_lines.h"
#include "support/stand_in_log.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace {

using namespace qor::test;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr timespec kNetTime{1767225600, 123456789};  // with nanoseconds: compared in full
constexpr timespec kOldTime{1735689600, 0};

void SetTime(const std::string& path, timespec time) {
  const timespec times[2] = {time, time};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

struct stat Stat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

class UpdaterProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    prog = root / "pc/prog";
    net = root / "share/net";
    for (const std::string& dir : {prog, net, root / "pc/win", root / "pc/run", root / "path"}) {
      fs::create_directories(dir);
    }
    fs::copy_file(QOR_BIN_DIR "/Qor", prog + "/Qor");
    fs::copy_file(QOR_TEST_BIN_DIR "/qor_stand_in_program", prog + "/QorMain");
    // A main program that a search path would find first.
    WriteBytes(root / "path/QorMain", "#!/bin/sh\necho '{\"decoy\":true}' >> \"$QOR_STANDIN_LOG\"\n");
    fs::permissions(root / "path/QorMain", fs::perms::owner_all);
  }

  void TearDown() override {
    KillStartedStandIns(root / "standin.log");
  }

  void Settings(const std::string& name, const std::string& netDir) {
    ASSERT_TRUE(qor::WriteProfileString("Environment", "NetDir", netDir, root / ("pc/win/" + name)));
  }

  void NetFile(const std::string& name, const std::string& bytes, fs::perms mode) {
    WriteBytes(net + "/" + name, bytes);
    fs::permissions(net + "/" + name, mode);
    SetTime(net + "/" + name, kNetTime);
  }

  // Runs the updater with the command-line words until it ends; fileSizeLimit > 0 kills it
  // when it writes past that many bytes.
  int RunUpdater(const QStringList& args, rlim_t fileSizeLimit = 0) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QOR_WINDIR", QString::fromStdString(root / "pc/win"));
    env.insert("QOR_RUNDIR", QString::fromStdString(root / "pc/run"));
    env.insert("QOR_STANDIN_LOG", QString::fromStdString(root / "standin.log"));
    env.insert("PATH", QString::fromStdString(root / "path:") + env.value("PATH"));
    env.remove("QOR_SHOW");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(root / "path"));
    process.setChildProcessModifier([fileSizeLimit] {
      if (fileSizeLimit == 0) return;
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QString::fromStdString(prog + "/Qor"), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  std::vector<QJsonObject> StandIn() const { return JsonLines(root / "standin.log"); }
  // The command lines the main program was started with.
  Names MainStarts() const {
    Names starts;
    for (const QJsonObject& line : StandIn()) {
      EXPECT_FALSE(line.contains("decoy"));
      if (line.contains("line")) starts.push_back(line["line"].toString().toStdString());
    }
    return starts;
  }

  TempFolder root;
  std::string prog, net;
};

TEST_F(UpdaterProgramTest, CopiesExactlyThePlainNamesWithTimesAndExecuteBitsThenStartsQorMain) {
  Settings("other.ini", net);
  NetFile("QorMail", "mail program", fs::perms(0755));
  NetFile("QorBbs", "board program", fs::perms(0755));
  NetFile("qor.bmp", "picture", fs::perms(0644));
  NetFile("menu.qor", "menu", fs::perms(0664));
  NetFile("sub/name", "nested", fs::perms(0755));
  WriteBytes(root / "share/x", "outside");
  fs::create_symlink(root / "share/x", net + "/linked");  // nothing in the share follows a link
  // An old local copy, one newer than the network's, and one already up to date.
  WriteBytes(prog + "/QorBbs", "old board");
  SetTime(prog + "/QorBbs", kOldTime);
  WriteBytes(prog + "/qor.bmp", "newer picture");
  SetTime(prog + "/qor.bmp", {kNetTime.tv_sec + 3600, 0});
  WriteBytes(prog + "/menu.qor", "own menu");
  SetTime(prog + "/menu.qor", kNetTime);
  fs::create_directories(prog + "/sub");
  WriteBytes(net + "/file.txt",
             "QorMail\r\nQorBbs\r\r\n../x\r/etc/passwd\rsub/name\r\nmissing\rlinked\rmenu.qor\r\nqor.bmp");

  EXPECT_EQ(RunUpdater({"other.ini"}), 0);

  EXPECT_EQ(ListFolder(prog), (Names{"Qor", "QorBbs", "QorMail", "QorMain", "menu.qor", "qor.bmp", "sub"}));
  EXPECT_EQ(ListFolder(prog + "/sub"), Names{});
  EXPECT_EQ(ListFolder(root / "pc"), (Names{"prog", "run", "win"}));
  const struct {
    const char* name;
    std::string bytes;
    bool executable;
    timespec time;
  } expected[] = {
      {"QorMail", "mail program", true, kNetTime},
      {"QorBbs", "board program", true, kNetTime},
      {"qor.bmp", "picture", false, kNetTime},
      {"menu.qor", "own menu", false, kNetTime},
  };
  for (const auto& e : expected) {
    const std::string path = prog + "/" + e.name;
    EXPECT_EQ(ReadBytes(path), e.bytes) << e.name;
    const struct stat st = Stat(path);
    EXPECT_EQ(st.st_mtim.tv_sec, e.time.tv_sec) << e.name;
    EXPECT_EQ(st.st_mtim.tv_nsec, e.time.tv_nsec) << e.name;
    EXPECT_EQ((st.st_mode & 0100) != 0, e.executable) << e.name;
    if (!e.executable) {
      EXPECT_EQ(st.st_mode & 0111, 0u) << e.name;
    }
  }
  EXPECT_EQ(ReadBytes(root / "share/x"), "outside");

  ASSERT_TRUE(WaitFor([&] { return !MainStarts().empty(); }));
  EXPECT_EQ(MainStarts(), Names{"other.ini"});
  EXPECT_EQ(StandIn()[0]["program"].toString(), "QorMain");
}

TEST_F(UpdaterProgramTest, WithoutACommandLineItReadsQorIniAndStartsQorMainWithAnEmptyLine) {
  Settings("qor.ini", net);
  NetFile("QorMail", "mail program", fs::perms(0755));
  WriteBytes(net + "/file.txt", "QorMail");
  EXPECT_EQ(RunUpdater({}), 0);
  EXPECT_EQ(ReadBytes(prog + "/QorMail"), "mail program");
  ASSERT_TRUE(WaitFor([&] { return !MainStarts().empty(); }));
  EXPECT_EQ(MainStarts(), Names{""});
}

// Nothing is looked up relative to the current folder's root when NetDir is empty, and a
// settings name with a folder in it is no settings file: it starts nothing.
TEST_F(UpdaterProgramTest, NoNetDirCopiesNothingAFolderInTheNameStartsNothing) {
  Settings("qor.ini", "");
  EXPECT_EQ(RunUpdater({}), 0);
  ASSERT_TRUE(WaitFor([&] { return !MainStarts().empty(); }));
  EXPECT_EQ(ListFolder(prog), (Names{"Qor", "QorMain"}));

  Settings("qor.ini", net);
  NetFile("QorMail", "mail program", fs::perms(0755));
  WriteBytes(net + "/file.txt", "QorMail\r\n");
  EXPECT_EQ(RunUpdater({"../win/qor.ini"}), 0);
  EXPECT_EQ(ListFolder(prog), (Names{"Qor", "QorMain"}));
  EXPECT_EQ(MainStarts(), Names{""});  // only the first run's
}

TEST_F(UpdaterProgramTest, ACopyKilledMidwayLeavesTheOldProgramFileWhole) {
  Settings("qor.ini", net);
  NetFile("QorMail", std::string(1 << 20, 'n'), fs::perms(0755));
  WriteBytes(net + "/file.txt", "QorMail\r\n");
  const std::string old = "old mail program";
  WriteBytes(prog + "/QorMail", old);
  fs::permissions(prog + "/QorMail", fs::perms(0755));
  SetTime(prog + "/QorMail", kOldTime);

  EXPECT_EQ(RunUpdater({}, 64 * 1024), -1);  // killed by its file-size limit while copying

  EXPECT_EQ(ReadBytes(prog + "/QorMail"), old);
  EXPECT_EQ(Stat(prog + "/QorMail").st_mtim.tv_sec, kOldTime.tv_sec);
  EXPECT_EQ(ReadBytes(root / "standin.log"), "");
  auto temporaries = [&] {
    Names found;
    for (const std::string& name : ListFolder(prog)) {
      if (name.starts_with(".QorMail.")) found.push_back(name);
    }
    return found;
  };
  const Names left = temporaries();
  ASSERT_EQ(left.size(), 1u);
  // The broken-off copy was made at an earlier start; one of an updater running now (newer
  // than this start) and files of other patterns stay.
  SetTime(prog + "/" + left[0], kOldTime);
  const timespec later{std::time(nullptr) + 3600, 0};
  WriteBytes(prog + "/.QorMail.Recent", "in progress");
  SetTime(prog + "/.QorMail.Recent", later);
  // ".profile" is no name of the list: a file of the same shape is not the updater's.
  for (const char* other :
       {".QorMail.tmp", ".QorMail.ab-def", "QorMail.abcdef", ".profile.backup"}) {
    WriteBytes(prog + "/" + other, "other");
    SetTime(prog + "/" + other, kOldTime);
  }
  // The next start finishes the copy and takes the broken-off one away.
  EXPECT_EQ(RunUpdater({}), 0);
  EXPECT_EQ(ReadBytes(prog + "/QorMail"), std::string(1 << 20, 'n'));
  EXPECT_TRUE(WaitFor([&] { return MainStarts().size() == 1; }));
  EXPECT_EQ(temporaries(), (Names{".QorMail.Recent", ".QorMail.ab-def", ".QorMail.tmp"}));
  EXPECT_TRUE(fs::exists(prog + "/QorMail.abcdef"));
  EXPECT_TRUE(fs::exists(prog + "/.profile.backup"));
}

}  // namespace
