#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "boards/whereabouts/received_tel_memo_list.h"
#include "framework/record_table_model.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;

namespace qor {

class CListViewEx;
class CTextFileEdit;

// Dialog 159: the telephone memos one user received, with the selected memo's details. It
// writes nothing but its column widths.
class CTelMemoListDlg : public QDialog {
  Q_OBJECT
 public:
  enum Control : int {
    kDialogId = 159,
    kList = 1001,
    kWritten = 1120,
    kCaller = 1121,
    kTelNumber = 1133,
    kTakenBy = 1135,
    kCallMe = 1126,  // 1126..1128: request values 1..3
    kBody = 1138,
    kClose = 1,
  };
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　電話メモ";

  // userFolder: the folder of the user whose memos are listed; settingsPath: the board's
  // user settings, which keep the widths.
  CTelMemoListDlg(const std::string& userFolder, const std::string& settingsPath,
                  QWidget* parent = nullptr);
  ~CTelMemoListDlg() override;

  void done(int result) override;

 private:
  void ShowMemo(int index);

  ReceivedTelMemoList memos_;
  std::unique_ptr<CRecordTableModel<ListRecord>> model_;
  CListViewEx* list_;
  QLabel* written_;
  QLineEdit* caller_;
  QLineEdit* telNumber_;
  QLabel* takenBy_;
  std::array<QAbstractButton*, 3> requests_{};
  QButtonGroup* requestGroup_ = nullptr;
  CTextFileEdit* body_;
};

}  // namespace qor
