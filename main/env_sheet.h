#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/displayed_users.h"
#include "main/env_page_values.h"

// The settings sheet without its windows: its pages in sheet order, each read when it is
// first shown, and OK writing the shown pages one after the other.
namespace qor {

class CMainApp;

class EnvSheet {
 public:
  struct Outcome {
    // A page control whose text must be a whole number and is not: nothing was written.
    std::optional<std::pair<int, int>> badNumber;  // page index, control id
    std::vector<std::string> failed;               // the files that refused a write
    bool trayChanged = false;                      // TrayIcon was switched
    bool Written() const { return !badNumber && failed.empty(); }
  };

  EnvSheet(CMainApp& app, int pageCount);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  EnvPageValues& Page(int index) { return *pages_[static_cast<size_t>(index)]; }
  // Reads the page (and, on 行先, the displayed users) the first time it is shown.
  void ShowPage(int index);
  DisplayedUsers& Users() { return users_; }

  Outcome Commit();
  // The text that tells which files could not be written.
  static std::string FailureText(const std::vector<std::string>& failed);

 private:
  CMainApp& app_;
  std::vector<std::unique_ptr<EnvPageValues>> pages_;
  DisplayedUsers users_;
};

}  // namespace qor
