#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor {

class CListViewEx;
class CListWindowModel;

// Dialog 156: who of the user directory has read one post, and when. It writes nothing.
class CReadStatusDlg : public QDialog {
  Q_OBJECT
 public:
  enum Control : int { kDialogId = 156, kList = 1002, kOk = 1 };
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　掲示板管理";

  // logPath: the post's reader log; userListPath: the network folder's regist.qor.
  CReadStatusDlg(const std::string& logPath, const std::string& userListPath,
                 QWidget* parent = nullptr);
  ~CReadStatusDlg() override;

  const std::vector<std::pair<std::string, std::string>>& Rows() const { return rows_; }

 private:
  std::vector<std::pair<std::string, std::string>> rows_;
  std::unique_ptr<CListWindowModel> model_;
  CListViewEx* list_;
};

}  // namespace qor
