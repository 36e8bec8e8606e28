#include "main/env_sheet.h"

#include "main/main_app.h"

namespace qor {

EnvSheet::EnvSheet(CMainApp& app, int pageCount) : app_(app) {
  for (const EnvPage& page : EnvPages().first(static_cast<size_t>(pageCount))) {
    pages_.push_back(std::make_unique<EnvPageValues>(page, app));
  }
}

void EnvSheet::ShowPage(int index) {
  EnvPageValues& page = Page(index);
  if (page.IsRead()) return;
  page.Read();
  if (page.Page().id == EnvPageId::kDest) users_.Load(app_.netDir, app_.folderText);
}

EnvSheet::Outcome EnvSheet::Commit() {
  Outcome outcome;
  for (int i = 0; i < PageCount(); ++i) {
    if (const std::optional<int> bad = Page(i).FirstBadNumber()) {
      outcome.badNumber = {i, *bad};
      return outcome;
    }
  }
  for (int i = 0; i < PageCount(); ++i) {
    EnvPageValues& page = Page(i);
    if (!page.IsRead()) continue;
    if (page.Page().id == EnvPageId::kDest && !users_.Save()) outcome.failed.push_back(users_.Path());
    page.Write(&outcome.failed);
    if (page.Page().id == EnvPageId::kMain) outcome.trayChanged = page.Changed(kTrayIconCheck);
  }
  return outcome;
}

std::string EnvSheet::FailureText(const std::vector<std::string>& failed) {
  std::string text;
  for (const std::string& path : failed) text += path + " に書き込めません\n";
  return text + "設定の一部が保存されていません";
}

}  // namespace qor
