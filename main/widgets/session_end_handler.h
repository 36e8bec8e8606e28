#pragma once

#include <QObject>

class QApplication;
class QSocketNotifier;

// The end of the desktop session, as SIGTERM or SIGHUP (a desktop without a session
// manager) or as Qt's session-end request: no "終了しますか？", the whereabouts question only
// when EndReturn is set, neither Menu nor placement nor bar state stored, the login marker
// deleted, then the program ends. Installed before the start-up, so that a session that
// ends during a start-up dialog ends the program too.
namespace qor {

class CMainApp;
class CMainFrame;

class SessionEndHandler : public QObject {
  Q_OBJECT

 public:
  SessionEndHandler(QApplication& application, CMainApp& app);
  ~SessionEndHandler() override;

  // The main window once it exists; the session end then closes it.
  void SetFrame(CMainFrame* frame) { frame_ = frame; }
  // The session has ended: a start-up that is still running creates no main window.
  bool Ended() const { return ended_; }

  // The session-end path (once; later requests are ignored).
  void End();

 private:
  CMainApp& app_;
  CMainFrame* frame_ = nullptr;
  QSocketNotifier* notifier_ = nullptr;
  bool ended_ = false;
};

}  // namespace qor
