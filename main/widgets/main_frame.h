#pragma once

#include <QMainWindow>

#include <memory>

// The main program's window for now: a plain frame registered as "QorMain". Closing it
// runs the exit questions; the launcher picture comes into it later.
namespace qor {

class CMainApp;
class WindowRegistration;

class MainFrame : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr unsigned kConnectionListCommand = 32777;
  static constexpr unsigned kPasswordChangeCommand = 32771;
  static constexpr unsigned kExitCommand = 57665;

  explicit MainFrame(CMainApp& app);
  ~MainFrame() override;

  WindowRegistration& registration() { return *registration_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RunCommand(unsigned id);

  CMainApp& app_;
  std::unique_ptr<WindowRegistration> registration_;
};

}  // namespace qor
