#pragma once

#include <string>

#include "framework/connect_args.h"

namespace qor {

// Where a memo store keeps its memos and settings. Started with a complete QorConnect line
// the memos are the user's, in the user folder, and the settings are the user's qor.ini.
// Any other start (no arguments, a line cut short, a line without the keyword) runs the
// store on its own: its memos lie in the user's data folder $XDG_DATA_HOME/moruka/memo
// (~/.local/share/moruka/memo), every update is kept as a revision, and its settings are
// QorMemo.ini of the machine settings.
struct MemoPlace {
  static constexpr char kStandaloneSettings[] = "QorMemo.ini";

  static MemoPlace FromConnectArgs(const ConnectArgs& args);
  // The memo folder of a store on its own.
  static std::string StandaloneFolder();

  // Creates the folder of a store on its own with its parents (a connected store's folder
  // is the user folder, which is never created here). True when the folder is there.
  bool PrepareFolder() const;

  bool own = true;           // on its own: revisions and the two extra columns
  std::string folder;        // without its separator
  std::string listPath;      // folder + "/memolst.qor"
  std::string settingsPath;  // section Memo; a bare name lies in the machine settings folder
  std::string loginName;     // the document's title; "" on its own
};

}  // namespace qor
