#pragma once

#include <QDBusPendingCall>
#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_messages.h"

// A top-level frame's entry in the window registry (platform/window_registry.h). The frame
// owns one for its life; the entry is gone when it is destroyed or the process ends.
// Needs a QCoreApplication. Messages arrive through the event loop of the thread that
// created the registration, also inside a modal dialog's loop, one signal per message:
//   WM_SYSCOMMAND with SC_CLOSE       -> closeRequested()    (run the frame's normal close)
//   WM_COMMAND                        -> commandReceived(id) (id = low 16 bits of wParam)
//   anything else                     -> messageReceived(message, wParam, lParam)
//   RequestActivation                 -> activationRequested() (restore and raise itself)
// platform/widgets/frame_window_binding.h binds the close and the activation to a QWidget.
namespace qor {

class WindowEndpoint;

class WindowRegistration : public QObject {
  Q_OBJECT

 public:
  // Registers at once; the bus daemon's answers are taken by the first IsRegistered or Handle
  // (false and 0 without a session bus).
  explicit WindowRegistration(const std::string& className, QObject* parent = nullptr);
  ~WindowRegistration() override;
  WindowRegistration(const WindowRegistration&) = delete;
  WindowRegistration& operator=(const WindowRegistration&) = delete;

  bool IsRegistered() const {
    Settle();
    return handle_ != 0;
  }
  // What MainWindow and CallerWindow carry in decimal; 0 while not registered.
  WindowHandle Handle() const {
    Settle();
    return handle_;
  }
  const std::string& ClassName() const { return className_; }

 signals:
  void messageReceived(quint32 message, qint64 wParam, qint64 lParam);
  void closeRequested();
  void commandReceived(quint32 id);
  void activationRequested();

 private:
  friend class WindowEndpoint;
  void Dispatch(quint32 message, qint64 wParam, qint64 lParam);
  // The endpoint exported under a handle this process holds, and the names it will claim.
  bool Export(WindowHandle handle);
  // Waits for the daemon's answers to the names asked for at construction.
  void Settle() const;
  void TakeReplies();
  void Unregister();

  std::string className_;
  WindowHandle handle_ = 0;
  std::string addressName_;
  std::string descriptionName_;
  WindowEndpoint* endpoint_ = nullptr;
  std::vector<QDBusPendingCall> pending_;  // the name requests not yet answered
};

}  // namespace qor
