#pragma once

#include <string>

// What the first-run dialog does with the network folder and the machine settings.
namespace qor {

class CMainApp;

class InitialSetup {
 public:
  explicit InitialSetup(CMainApp& app) : app_(app) {}

  // The folder the dialog offers first: $QOR_DEFAULT_NETDIR, else empty.
  static std::string DefaultNetDir();

  // Every change of the folder edit: takes the text as the network folder; true when it
  // names a usable folder (the two buttons are enabled then).
  bool SetNetDirText(const std::string& text);

  // "共　用": asks, then marks this PC as shared. True when the dialog ends with OK.
  bool ChooseShared();

  // "名前登録", before the name registration opens: trims the folder; false (with a
  // message) when it cannot be used on a command line.
  bool PrepareRegistration();
  // After the name registration ended with OK: the PC belongs to that user. True when the
  // dialog ends with OK.
  bool FinishRegistration();

 private:
  bool TrimAndCheck();
  bool WriteMachineKeys(int autoLogin);

  CMainApp& app_;
};

}  // namespace qor
