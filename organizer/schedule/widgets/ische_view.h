#pragma once

#include <QWidget>

#include "framework/widgets/qor_view.h"
#include "organizer/schedule/schedule_entry.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qor {

class CQorFrame;
class CQorDocument;
class CTextFileEdit;

// The form of the schedule entry (dialog 101): shows the ScheduleEntry's form, hands the
// typed values back on a save and closes once the schedule is stored.
class CQorIScheView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  // The save command (tool-bar button only).
  static constexpr int kIdSaveSchedule = 32771;
  // 切取り, コピー, 貼付: shown, without an action.
  static constexpr int kIdCut = 1007, kIdCopy = 1008, kIdPaste = 1009;

  // The document's context gives the command line and the user who saves.
  CQorIScheView(CQorFrame* frame, CQorDocument* document);

  void OnInitialUpdate() override;

  // SaveSchedule: checks, writes, posts the reload and closes; stays open on a failure.
  void SaveSchedule();

  ScheduleEntry& Entry() { return entry_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct RowEdits {
    QLineEdit* year;
    QLineEdit* month;
    QLineEdit* day;
    QLineEdit* hour;
    QLineEdit* minute;
  };

  void BuildRow(RowEdits* row, int top, const int (&ids)[5]);
  // The form's control of that ScheduleForm id, or nullptr.
  QWidget* FormControl(int id) const;
  void ShowForm();
  void TakeForm();
  void CloseFrame();
  void Layout();

  CQorFrame* frame_;
  CQorDocument* document_;
  const ConnectArgs& args_;
  const UserRecord& own_;
  ScheduleEntry entry_;
  QComboBox* title_ = nullptr;
  RowEdits start_{}, end_{};
  QRadioButton* personal_ = nullptr;
  QRadioButton* common_ = nullptr;
  QCheckBox* alarm_ = nullptr;
  QLineEdit* leadTime_ = nullptr;
  CTextFileEdit* detail_ = nullptr;
  QWidget* buttons_[3] = {};
  bool initialized_ = false;  // the form is shown and not yet saved
};

}  // namespace qor
