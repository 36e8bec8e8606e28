/*
 * Builds the schedule entry form and carries its values between the controls and the ScheduleEntry
 * that opens and saves them. OnInitialUpdate opens the entry, fills the controls and then sets
 * initialized_, without which Layout and SaveSchedule do nothing. Saving reads the controls back
 * into the form, lets the entry save it, and then closes the frame, puts the focus on the control
 * at fault or leaves the form open.
 */
#include "organizer/schedule/widgets/ische_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "framework/command_ids.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/qor_document.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "framework/widgets/wait_cursor.h"
#include "platform/window_messages.h"
#include "platform/window_registry.h"

namespace qor {
namespace {

using F = ScheduleForm;

// The order year, month, day, hour, minute is shared with kRowLabels and the arrays in
// FormControl, BuildRow, ShowForm and TakeForm. Changing it in one place would pair an edit with
// another field's id or value.
constexpr int kStartIds[5] = {F::kStartYearId, F::kStartMonthId, F::kStartDayId,
                              F::kStartHourId, F::kStartMinuteId};
constexpr int kEndIds[5] = {F::kEndYearId, F::kEndMonthId, F::kEndDayId, F::kEndHourId,
                            F::kEndMinuteId};
constexpr const char* kRowLabels[5] = {"年", "月", "日", "時", "分"};
// Top of both the detail edit and the button column, just below the fixed controls, the lowest of
// which ends at 128 + 18 = 146.
constexpr int kDetailTop = 149;

// Both conversions go through UTF-8, the encoding QString assumes for a std::string.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

// Creates the controls without schedule values, which arrive in OnInitialUpdate. The detail edit
// and its buttons get no geometry here because Layout places them by the size of the view.
CQorIScheView::CQorIScheView(CQorFrame* frame, CQorDocument* document)
    : frame_(frame),
      document_(document),
      args_(document->Context().args),
      own_(document->Context().ownRecord) {
  setObjectName(QStringLiteral("101"));
  setMinimumSize(300, 200);
  PlainLabel(QStringLiteral("表題"), this)->setGeometry(5, 8, 40, 18);
  title_ = new QComboBox(this);
  title_->setEditable(true);
  title_->setLineEdit(LimitedEdit(title_, F::kTitleId, F::kTitleBytes));
  TakeTextAsTyped(title_);
  title_->setObjectName(QString::number(F::kTitleId));
  title_->setGeometry(45, 5, 400, 22);

  PlainLabel(QStringLiteral("開始"), this)->setGeometry(5, 36, 40, 18);
  BuildRow(&start_, 33, kStartIds);
  PlainLabel(QStringLiteral("終了"), this)->setGeometry(5, 64, 40, 18);
  BuildRow(&end_, 61, kEndIds);

  // The group box is the parent of both radio buttons, which makes Qt treat them as exclusive:
  // checking one clears the other.
  auto* kind = new QGroupBox(this);
  kind->setGeometry(5, 88, 140, 52);
  personal_ = new QRadioButton(QStringLiteral("個人"), kind);
  personal_->setObjectName(QString::number(F::kPersonalId));
  personal_->setGeometry(8, 6, 60, 20);
  common_ = new QRadioButton(QStringLiteral("共通"), kind);
  common_->setObjectName(QString::number(F::kCommonId));
  common_->setGeometry(8, 26, 60, 20);

  alarm_ = new QCheckBox(QStringLiteral("アラーム"), this);
  alarm_->setObjectName(QString::number(F::kAlarmId));
  alarm_->setGeometry(155, 96, 90, 20);
  leadTime_ = LimitedEdit(this, F::kLeadTimeId, 8);
  leadTime_->setGeometry(250, 94, 40, 22);
  PlainLabel(QStringLiteral("分前"), this)->setGeometry(295, 96, 40, 18);

  PlainLabel(QStringLiteral("詳細内容"), this)->setGeometry(155, 128, 80, 18);
  detail_ = new CTextFileEdit(this);
  detail_->setObjectName(QString::number(F::kDetailId));
  detail_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  detail_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Layout stacks the buttons from top to bottom in this order.
  const std::pair<int, const char*> buttons[] = {
      {kIdCut, "切取り"}, {kIdCopy, "コピー"}, {kIdPaste, "貼付"}};
  for (int i = 0; i < 3; ++i) buttons_[i] = DialogButton(this, buttons[i].first, buttons[i].second);

  // Save, a separator, then the frame's own buttons; no menu item, no tip.
  QAction* save = frame_->AddCommand(kIdSaveSchedule, QStringLiteral("保存"));
  save->setToolTip(QString());
  QToolBar* bar = frame_->ToolBar();
  // On an empty tool bar first is null, and Qt then appends the action and the separator instead
  // of inserting them.
  QAction* first = bar->actions().isEmpty() ? nullptr : bar->actions().first();
  bar->insertAction(first, save);
  bar->insertSeparator(first);
  connect(save, &QAction::triggered, this, &CQorIScheView::SaveSchedule);
  frame_->AddIdlePrintButton();
  static constexpr FrameMenuLine kMenus[] = {
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kMenuSeparator}, {kIdAppExit},
      kHelpMenu, {kIdHelpFinder}, {kMenuSeparator}, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
}

// Turns the control id that a refused save reports into its widget. An unknown id gives nullptr,
// and SaveSchedule then leaves the focus where it is.
QWidget* CQorIScheView::FormControl(int id) const {
  for (const auto& [ids, row] : {std::pair{&kStartIds, &start_}, {&kEndIds, &end_}}) {
    QLineEdit* const edits[5] = {row->year, row->month, row->day, row->hour, row->minute};
    for (int i = 0; i < 5; ++i) {
      if ((*ids)[i] == id) return edits[i];
    }
  }
  const std::pair<int, QWidget*> others[] = {
      {F::kTitleId, title_},         {F::kLeadTimeId, leadTime_}, {F::kAlarmId, alarm_},
      {F::kDetailId, detail_},       {F::kPersonalId, personal_}, {F::kCommonId, common_},
  };
  for (const auto& [controlId, control] : others) {
    if (controlId == id) return control;
  }
  return nullptr;
}

void CQorIScheView::BuildRow(RowEdits* row, int top, const int (&ids)[5]) {
  QLineEdit** edits[5] = {&row->year, &row->month, &row->day, &row->hour, &row->minute};
  int x = 45;
  for (int i = 0; i < 5; ++i) {
    // The year is wider, for four digits. The edits start at x = 45, 113, 165, 217 and 269: each
    // step is the width plus 24, which holds a gap of 2, the label of 18 and a gap of 4.
    const int width = i == 0 ? 44 : 28;
    *edits[i] = LimitedEdit(this, ids[i], 8);
    (*edits[i])->setGeometry(x, top, width, 22);
    PlainLabel(QString::fromUtf8(kRowLabels[i]), this)->setGeometry(x + width + 2, top + 2, 18, 18);
    x += width + 24;
  }
}

void CQorIScheView::OnInitialUpdate() {
  document_->SetTitle(Q(args_.loginName));
  // On this path initialized_ stays false, so nothing can be saved while the close is on its way.
  if (entry_.Open(args_, own_) != ScheduleEntry::OpenResult::kReady) {
    // Told already (or nowhere to save): the form closes without writing.
    CloseFrame();
    return;
  }
  ShowForm();
  initialized_ = true;
  // Resizes that came before initialized_ was set were ignored, so the detail edit and the buttons
  // get their first places here.
  Layout();
}

// The counterpart of TakeForm: a field added to one needs its line in the other, or an edit is
// lost or an old value is saved.
void CQorIScheView::ShowForm() {
  const ScheduleForm& form = entry_.Form();
  title_->setEditText(Q(form.title));
  const std::string* starts[5] = {&form.startYear, &form.startMonth, &form.startDay,
                                  &form.startHour, &form.startMinute};
  const std::string* ends[5] = {&form.endYear, &form.endMonth, &form.endDay, &form.endHour,
                                &form.endMinute};
  QLineEdit* startEdits[5] = {start_.year, start_.month, start_.day, start_.hour, start_.minute};
  QLineEdit* endEdits[5] = {end_.year, end_.month, end_.day, end_.hour, end_.minute};
  for (int i = 0; i < 5; ++i) {
    startEdits[i]->setText(Q(*starts[i]));
    endEdits[i]->setText(Q(*ends[i]));
  }
  alarm_->setChecked(form.alarm);
  leadTime_->setText(Q(form.leadTime));
  (form.personal ? personal_ : common_)->setChecked(true);
  detail_->setPlainText(Q(form.detail));
}

// Copies the texts as typed, without checking them; a bad value comes back from Save as kInvalid
// with the control to focus.
void CQorIScheView::TakeForm() {
  ScheduleForm& form = entry_.Form();
  form.title = S(title_->currentText());
  std::string* starts[5] = {&form.startYear, &form.startMonth, &form.startDay, &form.startHour,
                            &form.startMinute};
  std::string* ends[5] = {&form.endYear, &form.endMonth, &form.endDay, &form.endHour,
                          &form.endMinute};
  QLineEdit* startEdits[5] = {start_.year, start_.month, start_.day, start_.hour, start_.minute};
  QLineEdit* endEdits[5] = {end_.year, end_.month, end_.day, end_.hour, end_.minute};
  for (int i = 0; i < 5; ++i) {
    *starts[i] = S(startEdits[i]->text());
    *ends[i] = S(endEdits[i]->text());
  }
  form.alarm = alarm_->isChecked();
  form.leadTime = S(leadTime_->text());
  // One flag covers both radio buttons: false stands for the common kind.
  form.personal = personal_->isChecked();
  form.detail = S(detail_->toPlainText());
}

void CQorIScheView::SaveSchedule() {
  // False before the form is filled, when the controls would overwrite the entry with blanks, and
  // again after a successful save.
  if (!initialized_) return;
  ScheduleEntry::SaveOutcome outcome;
  {
    // The block confines the wait cursor to reading and saving; outcome is declared outside it for
    // the switch.
    WaitCursor wait;
    TakeForm();
    outcome = entry_.Save();
  }
  switch (outcome.result) {
    case ScheduleEntry::SaveResult::kSaved: {
      // The close is posted: a second press before it arrives must not save again.
      initialized_ = false;
      // The windows are told to reload only after a successful save, and before this frame starts
      // to close.
      PostWindowMessage(args_.callerWindow, WM_RELOAD_SCHEDULES);
      PostWindowMessage(args_.mainWindow, WM_RELOAD_SCHEDULES);
      CloseFrame();
      break;
    }
    case ScheduleEntry::SaveResult::kInvalid:
      if (QWidget* control = FormControl(outcome.focusControl)) {
        control->setFocus();
        // The title is a combo box and the detail a text edit, so those only get the focus; the
        // date, time and lead time edits also have their text selected for retyping.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
      }
      break;
    // The form stays open with its input and initialized_ still set, so the user can press save
    // again.
    case ScheduleEntry::SaveResult::kFailed:
      break;
    // Nothing was saved, so the frame closes without asking the other windows to reload.
    case ScheduleEntry::SaveResult::kGone:
      CloseFrame();
      break;
  }
}

void CQorIScheView::CloseFrame() {
  // Posted, as the frame's other closes arrive; without a bus the frame closes at once.
  const WindowHandle own = frame_->Handle();
  // The tests run in this order so that a frame without a handle, or one not yet shown, never
  // posts and closes directly. A failed post falls through to the same direct close.
  if (own == 0 || !frame_->isVisible() ||
      !PostWindowMessage(own, WM_SYSCOMMAND, SC_CLOSE)) {
    frame_->close();
  }
}

void CQorIScheView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

// Gives the detail edit the space left of the button column. At 400 x 300 it is 329 wide and 146
// high and ends at x = 334; the buttons start at 339, 18 apart, and leave 5 at the right edge. The
// lower bound of 0 keeps a very small view from producing a negative size.
void CQorIScheView::Layout() {
  if (!initialized_) return;
  const int w = width(), h = height();
  detail_->setGeometry(5, kDetailTop, std::max(0, w - 66 - 5), std::max(0, h - 5 - kDetailTop));
  for (int i = 0; i < 3; ++i) {
    buttons_[i]->setGeometry(w - 61, kDetailTop + 18 * i, 56, 18);
  }
}

}  // namespace qor
