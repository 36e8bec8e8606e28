// Starting, activating and closing programs a document started, with the frame helper
// qor_frame (LOG CLASS...: one registered frame per class, logging what reaches it).
#include <gtest/gtest.h>

#include <sstream>

#include "framework/started_programs.h"
#include "support/program_sandbox.h"
#include "framework/widgets/qor_document.h"
#include "platform/program_starter.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace qor {
namespace {

using qor::test::ReadBytes;

constexpr std::uint32_t kProbe = qor::WM_USER + 77;

class StartedProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override { qor::test::App(); }

  // Handles of the frames the helper logged as registered.
  std::vector<qor::WindowHandle> Registered(const std::string& log, size_t count) {
    std::vector<qor::WindowHandle> handles;
    EXPECT_TRUE(qor::test::WaitFor([&] {
      handles.clear();
      std::istringstream lines(ReadBytes(log));
      std::string word, index;
      qor::WindowHandle handle;
      for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        if (in >> word >> index >> handle && word == "registered") handles.push_back(handle);
      }
      return handles.size() == count;
    })) << log;
    return handles;
  }

  std::string Log(const std::string& name) const { return dir_ / name; }

  // The helper's command line with its log and frame classes.
  std::string Line(const std::string& log, const std::string& classes) const {
    return "qor_frame " + Log(log) + " " + classes;
  }

  bool Logged(const std::string& log, const std::string& line) const {
    return ReadBytes(Log(log)).find(line + "\n") != std::string::npos;
  }

  // Posts a probe to each frame and waits for it: everything posted before has arrived.
  void Drain(const std::string& log, const std::vector<qor::WindowHandle>& frames, int first = 0) {
    for (size_t i = 0; i < frames.size(); ++i) qor::PostWindowMessage(frames[i], kProbe);
    for (size_t i = 0; i < frames.size(); ++i) {
      const std::string probe = "message " + std::to_string(first + i) + " " + std::to_string(kProbe) + " 0 0";
      EXPECT_TRUE(qor::test::WaitFor([&] { return Logged(log, probe); })) << log << " " << i;
    }
  }

  void CloseAll(const std::vector<qor::WindowHandle>& frames) {
    for (qor::WindowHandle frame : frames) qor::PostWindowMessage(frame, qor::WM_SYSCOMMAND, qor::SC_CLOSE);
  }

  qor::test::TempFolder dir_;
};

// Only frames of processes this document started are brought forward; two copies are both
// restored; a frame of the same class started by someone else is left alone.
TEST_F(StartedProgramsTest, ActivationTouchesOnlyWhatTheDocumentStarted) {
  const qor::test::TestContext programContext("QorBbs");
  CQorDocument viewer(programContext);
  ASSERT_TRUE(viewer.StartChildProgram(Line("a.log", "QorABbs")));
  ASSERT_TRUE(viewer.StartChildProgram(Line("b.log", "QorABbs")));
  ASSERT_TRUE(qor::StartProgram(Line("other.log", "QorABbs")));
  EXPECT_EQ(viewer.StartedPrograms().Count(), 2u);
  auto a = Registered(Log("a.log"), 1);
  auto b = Registered(Log("b.log"), 1);
  auto other = Registered(Log("other.log"), 1);
  ASSERT_FALSE(a.empty() || b.empty() || other.empty());
  qor::PostWindowMessage(a[0], qor::WM_USER + 502);  // the helper minimises itself
  Drain("a.log", a);

  qor::WindowHandle last = 0;
  EXPECT_TRUE(viewer.ActivateStartedProgram("QorABbs", &last));
  EXPECT_TRUE(last == a[0] || last == b[0]);
  EXPECT_FALSE(viewer.ActivateStartedProgram("QorMail"));
  EXPECT_FALSE(viewer.ActivateStartedProgram("QorABb"));  // the class must match exactly
  // The helper logs its state after the frame carried the request out: restored.
  EXPECT_TRUE(qor::test::WaitFor([&] { return Logged("a.log", "activated 0 normal"); }));
  EXPECT_TRUE(qor::test::WaitFor([&] { return Logged("b.log", "activated 0 normal"); }));
  Drain("other.log", other);
  EXPECT_FALSE(Logged("other.log", "activated 0 normal"));

  const qor::test::TestContext mainContext("QorMain");
  CQorDocument nothingStarted(mainContext);
  EXPECT_FALSE(nothingStarted.ActivateStartedProgram("QorABbs"));
  CloseAll(other);
}

// A destroyed document posts the close command to what it started, in its program's form:
// the board viewer only to "Qor" classes, the received-items list to frames of the recorded
// process, the calendar to every frame of a started thread; never to anything else.
TEST_F(StartedProgramsTest, DestroyedDocumentClosesInItsProgramsForm) {
  struct Case {
    const char* program;
    bool closesForeignClass;
  } cases[] = {{"QorBbs", false}, {"QorMain", false}, {"QorRMsg", false},
               {"QorRList", true}, {"QorSList", true}, {"QorCale", true}, {"QorChat", true}};
  for (const Case& c : cases) {
    const std::string own = std::string(c.program) + ".log";
    const std::string other = std::string(c.program) + "-other.log";
    std::vector<qor::WindowHandle> ownFrames, otherFrames;
    {
      const qor::test::TestContext programContext(c.program);
      CQorDocument document(programContext);
      ASSERT_TRUE(document.StartChildProgram(Line(own, "QorABbs Foreign")));
      ASSERT_TRUE(qor::StartProgram(Line(other, "QorABbs QorMail")));
      ownFrames = Registered(Log(own), 2);
      otherFrames = Registered(Log(other), 2);
      ASSERT_EQ(ownFrames.size() + otherFrames.size(), 4u);
    }
    EXPECT_TRUE(qor::test::WaitFor([&] { return Logged(own, "close 0"); })) << c.program;
    if (c.closesForeignClass) {
      EXPECT_TRUE(qor::test::WaitFor([&] { return Logged(own, "close 1"); })) << c.program;
    } else {
      Drain(own, {ownFrames[1]}, 1);
      EXPECT_FALSE(Logged(own, "close 1")) << c.program;
      CloseAll({ownFrames[1]});
    }
    Drain(other, otherFrames);
    EXPECT_FALSE(Logged(other, "close 0") || Logged(other, "close 1")) << c.program;
    CloseAll(otherFrames);
  }
}

// The ownership test with the process start time: a recorded thread id now held by another
// process (a reused id) does not make its frames ours.
TEST(StartedProgramMapTest, ReusedThreadIdIsNotOurs) {
  qor::StartedProgramMap map;
  map.Record(4711, 4711, 1000);
  EXPECT_TRUE(map.Owns(4711, 1000));
  EXPECT_FALSE(map.Owns(4711, 2000));
  EXPECT_FALSE(map.Owns(4712, 1000));
  map.Record(4711, 4711, 2000);  // a second start with the same id replaces the entry
  EXPECT_TRUE(map.Owns(4711, 2000));
  EXPECT_EQ(map.Count(), 1u);

  qor::WindowInfo console{1, "ConsoleWindowClass", 4711, 4711, 2000};
  for (qor::CloseForm form : {qor::CloseForm::kClassPrefix, qor::CloseForm::kProcessCheck,
                              qor::CloseForm::kThreadOnly}) {
    EXPECT_FALSE(qor::PassesStartedWindowTest(map, console, form));
  }
  qor::WindowInfo otherProcess{2, "QorMail", 4712, 4711, 2000};
  EXPECT_TRUE(qor::PassesStartedWindowTest(map, otherProcess, qor::CloseForm::kThreadOnly));
  EXPECT_FALSE(qor::PassesStartedWindowTest(map, otherProcess, qor::CloseForm::kProcessCheck));
}

TEST(StartedProgramMapTest, FailedStartRecordsNothing) {
  qor::test::App();
  qor::StartedProgramMap map;
  EXPECT_FALSE(qor::StartChildProgram(map, "QorNoSuchProgram QorConnect 0 0 x qor.ini y"));
  EXPECT_FALSE(qor::StartChildProgram(map, "qor_frame " + std::string(600, 'x')));
  EXPECT_TRUE(map.IsEmpty());
}

}  // namespace
}  // namespace qor
