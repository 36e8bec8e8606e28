/*
 * Runs a private X server with openbox on it and opens and closes two programs ten times each,
 * comparing the framed window on screen with an expected rectangle. External X tools do the
 * measuring, each started as a process with its DISPLAY set to that server. Each pass starts a
 * program, waits for its frame, polls the rectangle, closes the program and reads the settings
 * back. The passes share one settings file, so what one close writes is there for the next open.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QThread>
#include <chrono>
#include <optional>

#include "platform/profile_string.h"
#include "platform/window_messages.h"
#include "support/program_sandbox.h"
#include "support/qt_test_app.h"

namespace qor {
namespace {

using namespace std::chrono_literals;

// An X server of the test's own with a reparenting window manager on it.
class ReparentingDisplay {
 public:
  // Every early return leaves ready_ false, so a caller must check Ready() before using the
  // display.
  ReparentingDisplay() {
    // With -displayfd 1 the server picks a free display number itself and writes it to standard
    // output, so a server already running does not clash with this one.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1280x1000x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
    if (!server_.waitForStarted(5000)) return;
    // The number may arrive in pieces, so this waits for a whole line. A timeout or the server's
    // exit ends the loop too, and the number is then checked for being empty.
    while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
    }
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (number.isEmpty()) return;
    display_ = QStringLiteral(":") + number;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    manager_.setProcessEnvironment(env);
    manager_.setStandardOutputFile(QProcess::nullDevice());
    manager_.setStandardErrorFile(QProcess::nullDevice());
    manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager_.waitForStarted(5000)) return;
    // A started process is not yet a working window manager. The root window gets this property
    // once the manager has taken over, and only then does xprop print a window id.
    ready_ = test::WaitFor([this] { return Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                                               .contains(QStringLiteral("window id")); },
                           10s);
  }
  ~ReparentingDisplay() {
    // The manager is a client of the server, so it is stopped first, while its connection still
    // exists.
    for (QProcess* p : {&manager_, &server_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill();
      p->waitForFinished(2000);
    }
  }
  bool Ready() const { return ready_; }
  const QString& Display() const { return display_; }

  // What an X tool prints on this display ("" when it failed).
  QString Run(const QStringList& command) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(env);
    tool.start(command[0], command.mid(1));
    // A tool that cannot be started also ends here, since waitForFinished then returns false.
    if (!tool.waitForFinished(5000) || tool.exitCode() != 0) return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
  }

  // The whole window's rectangle, frame included, of the visible window of that process; none
  // before the window manager has framed it.
  std::optional<QRect> FrameRect(qint64 pid) const {
    // xdotool prints one window id per line; the first is used.
    const QString found = Run({"xdotool", "search", "--onlyvisible", "--pid", QString::number(pid)});
    const QString window = found.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (window.isEmpty()) return std::nullopt;
    // The property lists the borders in the order left, right, top, bottom.
    static const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const auto e = extents.match(Run({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}));
    if (!e.hasMatch()) return std::nullopt;
    const QString info = Run({"xwininfo", "-id", window});
    // A label that is not found gives 0, because toInt() of an empty capture is 0.
    auto value = [&info](const char* key) {
      const QRegularExpression line(QString::fromLatin1(key) + QStringLiteral(":\\s+(-?\\d+)"));
      return line.match(info).captured(1).toInt();
    };
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt();
    const int top = e.captured(3).toInt(), bottom = e.captured(4).toInt();
    // xwininfo measures the window without its frame, so the borders are added back. A 598x499
    // window at 101,100 with borders 1, 1, 20, 1 gives 100,80 600x520.
    return QRect(value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top,
                 value("Width") + left + right, value("Height") + top + bottom);
  }

 private:
  QProcess server_;
  QProcess manager_;
  QString display_;
  bool ready_ = false;
};

std::string Text(const std::optional<QRect>& rect) {
  if (!rect) return "not framed";
  return QStringLiteral("%1,%2 %3x%4").arg(rect->x()).arg(rect->y()).arg(rect->width())
      .arg(rect->height()).toStdString();
}

// The stored right and bottom lie one past the last pixel, while QRect's corner constructor takes
// the last pixel itself. Left 100 and Right 700 become 100 to 699, a width of 600.
QRect Stored(const std::string& settings, const std::string& section) {
  const int left = ReadProfileInt(section, "Left", -1, settings);
  const int top = ReadProfileInt(section, "Top", -1, settings);
  return QRect(QPoint(left, top), QPoint(ReadProfileInt(section, "Right", -1, settings) - 1,
                                         ReadProfileInt(section, "Bottom", -1, settings) - 1));
}

// Under a window manager that frames every window, a program opened ten times, each time
// closed as it opened, opens at the stored rectangle, frame included, and stores it unchanged.
TEST(ReopenedPlacementTest, TenOpensUnderAWindowManagerKeepTheStoredRectangle) {
  const QString tools = QStringLiteral(
      "for t in Xvfb openbox xdotool xprop xwininfo; do command -v $t >/dev/null || exit 1; done");
  if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), tools}) != 0) {
    GTEST_SKIP() << "needs Xvfb, openbox, xdotool, xprop and xwininfo";
  }
  test::App();
  ReparentingDisplay display;
  ASSERT_TRUE(display.Ready()) << "no X server with openbox";
  test::ProgramSandbox pc;
  const std::string settings = pc.UserFolder() + "/qor.ini";
  // Only this section is seeded; the other program begins without a stored rectangle.
  WriteProfileString("Mail", "Left", "100", settings);
  WriteProfileString("Mail", "Top", "80", settings);
  WriteProfileString("Mail", "Right", "700", settings);
  WriteProfileString("Mail", "Bottom", "600", settings);
  struct Program {
    const char* name;
    std::string arguments;
    const char* section;
    QRect rect;
  } programs[] = {
      {"QorMail", "0 0 yamada", "Mail", QRect(100, 80, 600, 520)},
      {"QorSList", "yamada", "SndList", QRect(0, 0, 550, 450)},  // first start: the default
  };
  for (const Program& program : programs) {
    for (int open = 1; open <= 10; ++open) {
      // The xcb platform is needed for a real X window that the manager can frame; the offscreen
      // platform would show nothing on this display.
      auto process = pc.Start(program.name, "QorConnect 0 0 " + pc.UserFolder() + " qor.ini " +
                                                program.arguments,
                              {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.Display().toStdString()});
      const auto frame = test::WaitForFrame(*process, program.name);
      ASSERT_TRUE(frame) << program.name << " open " << open;
      std::optional<QRect> shown;
      // Framing happens some time after the window appears, hence the polling. The last rectangle
      // seen is kept outside the lambda for the failure text.
      EXPECT_TRUE(test::WaitFor([&] {
        shown = display.FrameRect(process->processId());
        return shown == program.rect;
      }, 10s)) << program.name << " open " << open << ": " << Text(shown);
      // The program must have ended before its settings are read, or the values could still be
      // those from before the close.
      ASSERT_EQ(test::CloseAndWait(*process, frame->handle), 0) << program.name;
      ASSERT_EQ(Text(Stored(settings, program.section)), Text(program.rect))
          << program.name << " open " << open;
    }
  }
}

}  // namespace
}  // namespace qor
