/*
 * Tests the window registry and the messages between frames with real processes on the session
 * bus. The helper qor_frame registers frames and logs what reaches them, and the tests post
 * messages and read that log back. Delivery is asynchronous, so effects in another process are
 * waited for with WaitFor before exact comparisons are made. Further helpers claim bus names
 * falsely or post and end quickly, and the qorwin tool is run to see that it agrees with the
 * library. The fixture owns the frame processes and kills them after each test.
 */
#include "platform/window_registry.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/process_info.h"
#include "platform/window_bus.h"
#include "support/qt_test_app.h"
#include "platform/window_messages.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qor::test::WaitFor;

// Messages with a special meaning to the test frame. WM_USER is 1024, so kMinimize is the 1526
// that the activation test looks for in the log.
constexpr quint32 kOpenModal = qor::WM_USER + 500;
constexpr quint32 kCloseModal = qor::WM_USER + 501;
constexpr quint32 kMinimize = qor::WM_USER + 502;

// Other tests register frames on the same bus: only the frames of our pids count.
std::vector<qor::WindowInfo> FramesOf(const std::vector<qint64>& pids) {
  std::vector<qor::WindowInfo> mine;
  // Keeps the order of EnumerateWindows, which the registration order test depends on.
  for (const qor::WindowInfo& window : qor::EnumerateWindows()) {
    if (std::find(pids.begin(), pids.end(), window.pid) != pids.end()) mine.push_back(window);
  }
  return mine;
}

class WindowRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::test::App();
    folder_ = qor::test::MakeTempFolder();
    ASSERT_FALSE(folder_.empty());
    log_ = Log("frame.log");
  }

  void TearDown() override {
    // Runs for processes that a test has already ended as well, and also after a failed ASSERT, so
    // no frame outlives its test.
    for (auto& process : processes_) {
      process->kill();
      process->waitForFinished(5000);
    }
  }

  // Starts qor_frame with one frame per class and waits until all are listed.
  QProcess& StartFrames(const std::string& log, const QStringList& classes) {
    auto process = std::make_unique<QProcess>();
    // Lets the helper's error output appear in that of the test.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QOR_TEST_BIN_DIR "/qor_frame",
                   QStringList{QString::fromStdString(log)} + classes);
    EXPECT_TRUE(process->waitForStarted(5000));
    // Read only after the start, as QProcess has no pid to give before it.
    const qint64 pid = process->processId();
    EXPECT_TRUE(WaitFor([&] { return FramesOf({pid}).size() == size_t(classes.size()); }));
    processes_.push_back(std::move(process));
    // The reference stays good when more processes are added: the vector moves its unique_ptrs,
    // not the QProcess objects.
    return *processes_.back();
  }

  // One frame of class QorTest logging to log_; returns its handle.
  qor::WindowHandle StartTestFrame() { return OnlyHandle(StartFrames(log_, {"QorTest"})); }

  qor::WindowHandle OnlyHandle(QProcess& process) {
    auto frames = FramesOf({process.processId()});
    // 0 stands for no frame. PostWindowMessage refuses it, so a test that asserts on its post
    // stops there.
    return frames.empty() ? 0 : frames.front().handle;
  }

  // Compares whole lines, so a line with an additional word such as "modal" at its end does not
  // count as a match.
  bool LogHas(const std::string& line) {
    return WaitFor([&] {
      auto lines = qor::test::ReadLines(log_);
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    });
  }

  std::string Log(const char* name) { return folder_ + "/" + name; }

  std::string folder_;
  std::string log_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(WindowRegistryTest, FramesAreListedInRegistrationOrderWithTheirProcess) {
  // Two frames in one process, then one in another; the class bytes round-trip exactly.
  QProcess& first = StartFrames(Log("a.log"), {"QorBord", "Qor ü_x.y-1"});
  QProcess& second = StartFrames(Log("b.log"), {"QorMail"});
  // The pids only select; the order of the result comes from the registry.
  auto frames = FramesOf({first.processId(), second.processId()});
  ASSERT_EQ(frames.size(), 3u);
  const char* classes[] = {"QorBord", "Qor ü_x.y-1", "QorMail"};
  const qint64 pids[] = {first.processId(), first.processId(), second.processId()};
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].className, classes[i]);
    EXPECT_EQ(frames[i].pid, pids[i]);
    // The frames belong to the main thread, whose thread id on Linux equals the pid.
    EXPECT_EQ(frames[i].threadId, pids[i]);
    // Where the start time cannot be read, 1 is expected in its place.
    EXPECT_EQ(frames[i].startTime, qor::ProcessStartTime(int(pids[i])).value_or(1));
    EXPECT_GT(frames[i].handle, 0u);
    // Handles are never 0 and fit a positive signed 32-bit integer.
    EXPECT_LE(frames[i].handle, 0x7FFFFFFFu);
  }
  auto log = qor::test::ReadLines(Log("a.log"));
  ASSERT_EQ(log.size(), 2u);
  // The frame logs the handle it was given, which must be the one that other processes see.
  EXPECT_EQ(log[0], "registered 0 " + std::to_string(frames[0].handle));
  EXPECT_EQ(log[1], "registered 1 " + std::to_string(frames[1].handle));
  EXPECT_NE(frames[0].handle, frames[1].handle);

  // An ended process leaves no frame behind.
  first.kill();
  first.waitForFinished(5000);
  // Uses the saved pid, because processId() returns 0 once the process has ended.
  EXPECT_TRUE(WaitFor([&] { return FramesOf({pids[0]}).empty(); }));
  EXPECT_EQ(FramesOf({second.processId()}).size(), 1u);
}

// A description counts only if its owner also owns the address name of that handle and really has
// the pid it states. Each false claim below breaks one of these conditions, and the last pair
// fulfils them all.
TEST_F(WindowRegistryTest, DescriptionsClaimedByAnotherProcessAreNotListed) {
  const qor::WindowHandle victim = StartTestFrame();
  const qint64 victimPid = processes_.back()->processId();
  QProcess claimer;
  claimer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  claimer.start(QOR_TEST_BIN_DIR "/qor_name_claimer", QStringList{});
  ASSERT_TRUE(claimer.waitForStarted(5000));
  const int claimerPid = static_cast<int>(claimer.processId());
  // One name per line goes to the helper, which answers "claimed" once it owns it. Waiting for the
  // answer ensures that all names are on the bus before the listing.
  auto claim = [&](const std::string& name) {
    claimer.write((name + "\n").c_str());
    if (!claimer.waitForReadyRead(5000)) return false;
    return claimer.readLine().trimmed() == "claimed";
  };
  // Uses the real start time of the stated pid, so a false description cannot be turned down
  // merely for a wrong time.
  auto description = [](qor::WindowHandle handle, int pid, const char* className) {
    return qor::window_bus::DescriptionName(
        {{handle, className, pid, pid, qor::ProcessStartTime(pid).value_or(1)}, 1});
  };
  const qor::WindowHandle own = 0x7FFFFF01;
  const qor::WindowHandle unclaimed = 0x7FFFFF02;
  const qor::WindowHandle honest = 0x7FFFFF03;
  // Another program's handle and pid; its own handle with another program's pid; a handle
  // nobody owns; and, listed, a process that describes its own frame truly.
  ASSERT_TRUE(claim(description(victim, int(victimPid), "QorSpoofA")));
  // With the address name claimed, the pid is the only false part of the QorSpoofB description.
  ASSERT_TRUE(claim(qor::window_bus::AddressName(own)));
  ASSERT_TRUE(claim(description(own, int(victimPid), "QorSpoofB")));
  // Here the pid is true, but the address name for the handle was never claimed.
  ASSERT_TRUE(claim(description(unclaimed, claimerPid, "QorSpoofC")));
  ASSERT_TRUE(claim(qor::window_bus::AddressName(honest)));
  ASSERT_TRUE(claim(description(honest, claimerPid, "QorHonest")));

  std::vector<std::string> listed;
  for (const qor::WindowInfo& frame : FramesOf({victimPid, claimerPid})) {
    listed.push_back(std::to_string(frame.handle) + " " + frame.className + " " +
                     std::to_string(frame.pid));
  }
  // The order is not under test here, and as text the handles need not sort by value, so both
  // lists are sorted the same way.
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = {
      std::to_string(victim) + " QorTest " + std::to_string(victimPid),
      std::to_string(honest) + " QorHonest " + std::to_string(claimerPid)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  // qorwin lists what the registry lists.
  QProcess qorwin;
  qorwin.start(QOR_BIN_DIR "/qorwin", {"list"});
  ASSERT_TRUE(qorwin.waitForFinished(10000));
  const std::string lines = qorwin.readAllStandardOutput().toStdString();
  // Each expected string is also a complete output line of qorwin: handle, class and pid.
  for (const std::string& frame : expected) {
    EXPECT_NE(lines.find(frame + "\n"), std::string::npos) << lines;
  }
  EXPECT_EQ(lines.find("QorSpoof"), std::string::npos) << lines;
  claimer.closeWriteChannel();
  EXPECT_TRUE(claimer.waitForFinished(5000));
}

TEST_F(WindowRegistryTest, PostedMessagesArriveInOrderAndDecoded) {
  // Two frames in one process, with everything posted to the second: the index 1 in each log line
  // shows that the handle picks the right one.
  QProcess& frame = StartFrames(log_, {"QorTest", "QorOther"});
  auto frames = FramesOf({frame.processId()});
  ASSERT_EQ(frames.size(), 2u);
  // The values test the decoding: 32779 | (1 << 16) is 98315 and must be logged as command 32779,
  // while -1 and INT64_MAX must pass through all 64 bits unchanged.
  struct Post {
    quint32 message;
    qint64 wParam, lParam;
  } posts[] = {
      {qor::WM_RELOAD_SENT, 0, 0},
      {qor::WM_USER + 50, -1, INT64_MAX},
      {qor::WM_COMMAND, 32779 | (1 << 16), 0},  // the id is the low word
      {qor::WM_SYSCOMMAND, qor::SC_MINIMIZE, 0},  // not a close: the frame decides
      {qor::WM_TRAY_NOTIFY, 128, 0x205},
  };
  for (const Post& post : posts) {
    ASSERT_TRUE(qor::PostWindowMessage(frames[1].handle, post.message, post.wParam, post.lParam));
  }
  const std::vector<std::string> expected = {
      "registered 0 " + std::to_string(frames[0].handle),
      "registered 1 " + std::to_string(frames[1].handle),
      "message 1 1028 0 0",
      "message 1 1074 -1 9223372036854775807",
      "command 1 32779",
      "message 1 274 61472 0",
      "message 1 1124 128 517",
  };
  // Waits for at least the expected number of lines, then compares the whole log, so an extra line
  // already there fails as well.
  EXPECT_TRUE(WaitFor([&] { return qor::test::ReadLines(log_).size() >= expected.size(); }));
  EXPECT_EQ(qor::test::ReadLines(log_), expected);
}

TEST_F(WindowRegistryTest, CloseCommandRunsTheFramesNormalClose) {
  QProcess& frame = StartFrames(log_, {"QorTest"});
  // Saved now, since the process object has no pid left after the end.
  const qint64 pid = frame.processId();
  // The low four bits of the system command are the system's own and do not matter.
  ASSERT_TRUE(qor::PostWindowMessage(OnlyHandle(frame), qor::WM_SYSCOMMAND, qor::SC_CLOSE | 2));
  EXPECT_TRUE(LogHas("close 0"));
  ASSERT_TRUE(frame.waitForFinished(10000));
  // Shows that the program ended by itself after its only frame closed, and was not killed or
  // crashed.
  EXPECT_EQ(frame.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(frame.exitCode(), 0);
  EXPECT_TRUE(WaitFor([&] { return FramesOf({pid}).empty(); }));
}

TEST_F(WindowRegistryTest, DeadAndZeroHandlesAreIgnored) {
  QProcess& gone = StartFrames(Log("gone.log"), {"QorGone"});
  const qor::WindowHandle dead = OnlyHandle(gone);
  const qint64 gonePid = gone.processId();
  gone.kill();
  gone.waitForFinished(5000);
  // The handle counts as dead only after the registry has dropped it.
  ASSERT_TRUE(WaitFor([&] { return FramesOf({gonePid}).empty(); }));

  const qor::WindowHandle live = StartTestFrame();
  EXPECT_FALSE(qor::PostWindowMessage(0, qor::WM_RELOAD_SENT));
  EXPECT_FALSE(qor::RequestActivation(0));
  // True tells only that the message was sent; the sender does not learn that nobody has this
  // handle any more. Handle 0 is refused outright.
  EXPECT_TRUE(qor::PostWindowMessage(dead, qor::WM_RELOAD_SENT));
  EXPECT_TRUE(qor::RequestActivation(dead));
  // The live frame still gets what follows, and nothing else.
  ASSERT_TRUE(qor::PostWindowMessage(live, qor::WM_RELOAD_POST));
  EXPECT_TRUE(LogHas("message 0 1031 0 0"));
  // The registration and the last message. Anything that had strayed from the dead handle would
  // have been posted earlier and add a line.
  EXPECT_EQ(qor::test::ReadLines(log_).size(), 2u);
}

TEST_F(WindowRegistryTest, MessagesArriveWhileAModalDialogIsOpen) {
  const qor::WindowHandle handle = StartTestFrame();
  ASSERT_TRUE(qor::PostWindowMessage(handle, kOpenModal));
  ASSERT_TRUE(LogHas("modal-open"));
  ASSERT_TRUE(qor::PostWindowMessage(handle, qor::WM_READ_MESSAGE));
  // The word "modal" shows that the message was handled while the dialog was open, not kept back
  // until it closed.
  EXPECT_TRUE(LogHas("message 0 1025 0 0 modal"));
  ASSERT_TRUE(qor::PostWindowMessage(handle, kCloseModal));
  EXPECT_TRUE(LogHas("modal-closed"));
}

TEST_F(WindowRegistryTest, ActivationRestoresTheFrame) {
  const qor::WindowHandle handle = StartTestFrame();
  ASSERT_TRUE(qor::PostWindowMessage(handle, kMinimize));
  // Without this wait the activation could be checked on a frame that was never minimized.
  ASSERT_TRUE(LogHas("message 0 1526 0 0"));
  ASSERT_TRUE(qor::RequestActivation(handle));
  EXPECT_TRUE(LogHas("activated 0 normal"));
}

TEST_F(WindowRegistryTest, EveryMessageOfShortLivedPostersArrivesInItsOrder) {
  // Twenty programs post fifty messages each and end, all at the same time: every other one
  // makes sure that its messages have left, as qorwin does; the others just end.
  constexpr int kPosters = 20;
  constexpr int kEach = 50;
  const qor::WindowHandle handle = StartTestFrame();
  std::vector<std::unique_ptr<QProcess>> posters;
  for (int i = 0; i < kPosters; ++i) {
    // Gives each poster its own range of wParam values: poster 3 starts at 150 and sends 150 to
    // 199, so a logged value tells its sender and its position.
    QStringList arguments{QString::number(handle), QString::number(i * kEach),
                          QString::number(kEach)};
    if (i % 2) arguments << "ending";
    posters.push_back(std::make_unique<QProcess>());
    posters.back()->start(QOR_TEST_BIN_DIR "/qor_poster", arguments);
  }
  // Waiting begins only after all have been started, which lets them run side by side.
  for (auto& poster : posters) {
    ASSERT_TRUE(poster->waitForFinished(10000));
    EXPECT_EQ(poster->exitCode(), 0);
  }
  const size_t expected = 1 + kPosters * kEach;  // and the registration line
  EXPECT_TRUE(WaitFor([&] { return qor::test::ReadLines(log_).size() >= expected; }));
  std::vector<std::string> lines = qor::test::ReadLines(log_);
  ASSERT_EQ(lines.size(), expected);
  // Each poster's messages arrive in the order posted.
  std::vector<int> next(kPosters, 0);
  for (size_t i = 1; i < lines.size(); ++i) {
    int wParam = -1;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "message 0 1034 %d 0", &wParam), 1) << lines[i];
    ASSERT_GE(wParam, 0);
    ASSERT_LT(wParam, kPosters * kEach);
    // For wParam 157 the poster is 157 / 50 = 3 and the position 157 % 50 = 7, so seven messages
    // of poster 3 must have come before. With the exact line count this also rules out losses and
    // duplicates.
    EXPECT_EQ(wParam % kEach, next[wParam / kEach]++) << lines[i];
  }
}

// What one run of qorwin left behind; exitCode is -1 after a crash.
struct QorwinRun {
  int exitCode;
  std::string output;
};

QorwinRun RunQorwin(const QStringList& arguments, const char* busAddress = nullptr) {
  QProcess qorwin;
  // Replaces just the bus address in a copy of the environment; without an address the child
  // inherits everything as it is.
  if (busAddress) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    qorwin.setProcessEnvironment(env);
  }
  qorwin.start(QOR_BIN_DIR "/qorwin", arguments);
  qorwin.waitForFinished(10000);
  return {qorwin.exitStatus() == QProcess::NormalExit ? qorwin.exitCode() : -1,
          qorwin.readAllStandardOutput().toStdString()};
}

TEST_F(WindowRegistryTest, QorwinListsFramesAndPostsMessages) {
  const qor::WindowHandle handle = StartTestFrame();
  const std::string line = std::to_string(handle) + " QorTest " +
                           std::to_string(processes_.back()->processId()) + "\n";
  QorwinRun list = RunQorwin({"list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_NE(list.output.find(line), std::string::npos) << list.output;

  // qorwin ends right after posting: the message still arrives.
  const QString h = QString::number(handle);
  EXPECT_EQ(RunQorwin({"post", h, "0x404"}).exitCode, 0);
  // Numbers may be decimal, hexadecimal with either case of the prefix, or negative: 0X1f arrives
  // as 31 and -7 as it is.
  EXPECT_EQ(RunQorwin({"post", h, "1074", "0X1f", "-7"}).exitCode, 0);
  // Posting to handle 0 is no error for the tool, though it leaves no line in the log.
  EXPECT_EQ(RunQorwin({"post", "0", "0x404"}).exitCode, 0);
  // Wrong usage gives 2: too few or too many arguments, a malformed number, a negative handle or
  // no command at all.
  for (const QStringList& wrong : {QStringList{"post", h}, QStringList{"post", h, "4x"},
                                   QStringList{"post", "-1", "1"}, QStringList{"list", "x"},
                                   QStringList{"post", h, "1", "2", "3", "4"}, QStringList{}}) {
    EXPECT_EQ(RunQorwin(wrong).exitCode, 2) << wrong.join(' ').toStdString();
  }
  // Correct arguments without a reachable bus give 1, distinct from wrong usage.
  for (const QStringList& noBus : {QStringList{"list"}, QStringList{"post", h, "0x404"}}) {
    EXPECT_EQ(RunQorwin(noBus, "unix:path=/nonexistent/bus").exitCode, 1);
  }
  // 0x112 is WM_SYSCOMMAND (274) and 0xF060 the close command, so the tool can end a frame
  // normally.
  EXPECT_EQ(RunQorwin({"post", h, "0x112", "0xF060"}).exitCode, 0);
  EXPECT_TRUE(LogHas("close 0"));
  // The complete log shows that the runs that failed delivered nothing to the frame.
  EXPECT_EQ(qor::test::ReadLines(log_),
            (std::vector<std::string>{"registered 0 " + std::to_string(handle),
                                      "message 0 1028 0 0", "message 0 1074 31 -7", "close 0"}));
}

}  // namespace
