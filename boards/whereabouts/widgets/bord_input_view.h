#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <utility>

#include "boards/whereabouts/whereabouts_entry.h"
#include "framework/widgets/qor_view.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class CQorFrame;

// Form 101 of the whereabouts entry: it shows the entry's record and hands the form's
// values back to it on OK.
class CBordInputView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Control : int {
    kFormId = 101,
    kHeading = 1002,
    kName = 107,
    kDestination = 1021,
    kRegister = 179,
    kOk = 1000,
    kCancel = 1001,
    kReturnPair = 1157,  // 1157..1159: 戻り時間, 出社予定, 退社予定
    kReturnHour = 1052,
    kReturnMinute = 1053,
    kArrivalHour = 1065,
    kArrivalMinute = 1066,
    kLeavingHour = 1086,
    kLeavingMinute = 1087,
    kReturnNote = 1187,
    kFirstHour = 1024,  // 1024..1035: ８時 .. 19時
    kOtherHour = 1036,
    kOtherHourEdit = 1037,
    kFirstMinute = 1038,  // 1038..1049: ０分 .. 55分
    kOtherMinute = 1051,
    kOtherMinuteEdit = 1050,
  };
  // The buttons that are also frame commands, so that WM_COMMAND presses them too.
  static void AddCommands(CQorFrame& frame);

  CBordInputView(CQorFrame& frame, WhereaboutsEntry& entry);

  void OnInitialUpdate() override;

 private:
  // The time pairs in the order of their radio buttons and of EntryFormValues::times.
  struct TimePair {
    QLabel* hour;
    QLabel* minute;
  };

  void ChoosePair(int pair, bool fromRecord);
  void SetHourButtons(int hour);
  void SetMinuteButtons(int minute);
  void OnHourButton(int id);
  void OnMinuteButton(int id);
  void OnOtherEdited(bool hour);
  void OnDestinationEdited(const QString& text);
  // The button and its frame command together.
  void SetRegisterEnabled(bool enabled);
  void OnRegister();
  void OnOk();
  void CloseFrame();

  CQorFrame& frame_;
  WhereaboutsEntry& entry_;
  QLabel* heading_;
  QLabel* name_;
  QComboBox* destination_;
  QPushButton* register_;
  QLineEdit* returnNote_;
  std::array<QAbstractButton*, 3> pairButtons_{};
  std::array<TimePair, 3> pairs_{};
  QButtonGroup* hours_;
  QButtonGroup* minutes_;
  QLineEdit* otherHour_;
  QLineEdit* otherMinute_;
  int pair_ = 0;
};

}  // namespace qor
