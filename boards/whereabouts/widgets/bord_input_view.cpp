/*
 * Builds the entry form and carries values between its controls and a WhereaboutsEntry. The six
 * time labels hold the values that get saved; one set of hour and minute buttons serves all three
 * time pairs and writes into the labels of the pair that pair_ selects. OnInitialUpdate fills the
 * controls, so the entry must have been opened by then. OK, cancel and register run as frame
 * commands, and OnOk closes the window only when Save reports success.
 */
#include "boards/whereabouts/widgets/bord_input_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "boards/whereabouts/time_button_choice.h"
#include "framework/command_ids.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/qor_frame.h"
#include "messaging/common/window_poster.h"
#include "platform/message_box.h"
#include "platform/widgets/cp932_limit_validator.h"

namespace qor {
namespace {

// Must equal kFirstHour - 8: the buttons are numbered from kFirstHour for 8 o'clock on, but a
// click is read back as id - kHourOffset. Hour 9 is button 1025.
constexpr int kHourOffset = 1016;  // hour button id − hour
// Twelve buttons cover the hours 8 to 19 and the minutes 0 to 55 in steps of 5; other values go
// through その他.
constexpr int kPresetCount = 12;
// This table and the next two share one index, the pair number held in pair_, so their rows must
// stay in the same order.
constexpr const char* kPairTitles[] = {"戻り時間", "出社予定", "退社予定"};
// The record's time pairs in the order of the radio buttons.
constexpr std::pair<int16_t WhereaboutsRecord::*, int16_t WhereaboutsRecord::*> kPairMembers[] = {
    {&WhereaboutsRecord::returnHour, &WhereaboutsRecord::returnMinute},
    {&WhereaboutsRecord::arrivalHour, &WhereaboutsRecord::arrivalMinute},
    {&WhereaboutsRecord::leavingHour, &WhereaboutsRecord::leavingMinute},
};
constexpr std::pair<int, int> kPairLabelIds[] = {
    {CBordInputView::kReturnHour, CBordInputView::kReturnMinute},
    {CBordInputView::kArrivalHour, CBordInputView::kArrivalMinute},
    {CBordInputView::kLeavingHour, CBordInputView::kLeavingMinute},
};

// The number a label holds as the click on its pair reads it: not a number reads as 0.
int LabelValue(const QLabel* label) { return std::max(0, ReadTimeLabel(label->text().toStdString())); }

// Checks the button, or none of the group.
void CheckOnly(QButtonGroup* group, int id) {
  // An id that no button has, such as 0, gives null here and leads to unchecking the whole group.
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // that one step.
  group->setExclusive(false);
  if (QAbstractButton* checked = group->checkedButton()) checked->setChecked(false);
  group->setExclusive(true);
}

QRadioButton* Radio(QWidget* parent, int id, const QString& text) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(QString::number(id));
  return radio;
}

}  // namespace

// The constructor connects to the frame's actions for these three ids, so this has to run before a
// view is built.
void CBordInputView::AddCommands(CQorFrame& frame) {
  const std::pair<int, const char*> commands[] = {{kOk, "OK"}, {kCancel, "ｷｬﾝｾﾙ"}, {kRegister, "行先登録"}};
  for (const auto& [id, text] : commands) frame.AddCommand(id, QString::fromUtf8(text));
}

CBordInputView::CBordInputView(CQorFrame& frame, WhereaboutsEntry& entry)
    : frame_(frame), entry_(entry) {
  setObjectName(QString::number(kFormId));
  auto* form = new QVBoxLayout(this);
  heading_ = PlainLabel({}, this, kHeading);
  form->addWidget(heading_);

  auto* top = new QGridLayout;
  top->addWidget(PlainLabel(QStringLiteral("名前"), this), 0, 0);
  name_ = PlainLabel({}, this, kName);
  top->addWidget(name_, 0, 1, 1, 2);
  top->addWidget(PlainLabel(QStringLiteral("行先"), this), 1, 0);
  destination_ = new QComboBox(this);
  destination_->setObjectName(QString::number(kDestination));
  destination_->setEditable(true);
  TakeTextAsTyped(destination_);
  // Uses the same byte limit that Save checks, so the two cannot drift apart.
  destination_->lineEdit()->setValidator(
      new Cp932LimitValidator(WhereaboutsEntry::kDestinationBytes, destination_));
  top->addWidget(destination_, 1, 1);
  register_ = DialogButton(this, kRegister, QStringLiteral("行先登録"));
  register_->setEnabled(false);
  top->addWidget(register_, 1, 2);
  form->addLayout(top);

  auto* times = new QGridLayout;
  for (int pair = 0; pair < 3; ++pair) {
    // The three pair buttons share this parent and belong to no button group, so Qt's automatic
    // exclusivity keeps one of them checked.
    pairButtons_[pair] = Radio(this, kReturnPair + pair, QString::fromUtf8(kPairTitles[pair]));
    // clicked fires on a user's press but not on setChecked, so code that checks a pair button
    // must call ChoosePair itself.
    connect(pairButtons_[pair], &QAbstractButton::clicked, this, [this, pair] { ChoosePair(pair, false); });
    times->addWidget(pairButtons_[pair], pair, 0);
    pairs_[pair] = {PlainLabel({}, this, kPairLabelIds[pair].first),
                    PlainLabel({}, this, kPairLabelIds[pair].second)};
    times->addWidget(pairs_[pair].hour, pair, 1);
    times->addWidget(PlainLabel(QStringLiteral("時"), this), pair, 2);
    times->addWidget(pairs_[pair].minute, pair, 3);
    times->addWidget(PlainLabel(QStringLiteral("分"), this), pair, 4);
  }
  returnNote_ = LimitedEdit(this, kReturnNote, WhereaboutsEntry::kReturnNoteBytes);
  // Row 0 is the return time's row, which the note belongs to.
  times->addWidget(returnNote_, 0, 5);
  form->addLayout(times);

  // The hour and minute groups: twelve preset buttons and その他 with its field each.
  auto group = [this, form](const QString& title, int firstId, auto presetText, int otherId,
                            int editId, QLineEdit** edit) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    auto* buttons = new QButtonGroup(this);
    for (int i = 0; i < kPresetCount; ++i) {
      QRadioButton* radio = Radio(box, firstId + i, presetText(i));
      // The control id doubles as the group id, so idClicked hands the handlers a number they can
      // turn into a time.
      buttons->addButton(radio, firstId + i);
      // Two rows of six: button 7 lands in row 1, column 1. その他 and its field take row 2.
      grid->addWidget(radio, i / 6, i % 6);
    }
    QRadioButton* other = Radio(box, otherId, QStringLiteral("その他"));
    buttons->addButton(other, otherId);
    grid->addWidget(other, 2, 0);
    *edit = new QLineEdit(box);
    (*edit)->setObjectName(QString::number(editId));
    (*edit)->setMaxLength(3);
    grid->addWidget(*edit, 2, 1);
    form->addWidget(box);
    return buttons;
  };
  // Single digits are written full-width and the rest half-width: i = 0 gives ８時, i = 1 ９時 and i =
  // 2 10時.
  hours_ = group(QStringLiteral("時"), kFirstHour,
                 [](int i) { return i + 8 < 10 ? QString::fromUtf8(i ? "９時" : "８時") : QString("%1時").arg(i + 8); },
                 kOtherHour, kOtherHourEdit, &otherHour_);
  minutes_ = group(QStringLiteral("分"), kFirstMinute,
                   [](int i) { return i < 2 ? QString::fromUtf8(i ? "５分" : "０分") : QString("%1分").arg(i * 5); },
                   kOtherMinute, kOtherMinuteEdit, &otherMinute_);

  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* ok = DialogButton(this, kOk, QStringLiteral("OK"));
  ok->setDefault(true);
  row->addWidget(ok);
  QPushButton* cancel = DialogButton(this, kCancel, QStringLiteral("ｷｬﾝｾﾙ"));
  row->addWidget(cancel);
  form->addLayout(row);

  // The buttons press the frame's commands, which WM_COMMAND from outside also runs.
  for (QPushButton* button : {ok, cancel, register_}) {
    // The command id is read back from the object name, so these buttons must be named by their
    // number; any other name would run command 0.
    connect(button, &QPushButton::clicked, this,
            [this, id = button->objectName().toInt()] { frame_.RunCommand(id); });
  }
  connect(frame_.Action(kOk), &QAction::triggered, this, &CBordInputView::OnOk);
  connect(frame_.Action(kCancel), &QAction::triggered, this, &CBordInputView::CloseFrame);
  connect(frame_.Action(kRegister), &QAction::triggered, this, &CBordInputView::OnRegister);

  // idClicked reports user clicks only. When CheckOnly moves the buttons to show another pair, no
  // handler runs and the labels keep their values.
  connect(hours_, &QButtonGroup::idClicked, this, &CBordInputView::OnHourButton);
  connect(minutes_, &QButtonGroup::idClicked, this, &CBordInputView::OnMinuteButton);
  // textEdited reports typing only, so filling or clearing these fields from code does not change
  // a label.
  connect(otherHour_, &QLineEdit::textEdited, this, [this] { OnOtherEdited(true); });
  connect(otherMinute_, &QLineEdit::textEdited, this, [this] { OnOtherEdited(false); });
  connect(destination_, &QComboBox::editTextChanged, this, &CBordInputView::OnDestinationEdited);
  // An item picked from the list is already a destination, so there is nothing to register.
  connect(destination_, &QComboBox::activated, this, [this] { SetRegisterEnabled(false); });
}

void CBordInputView::OnInitialUpdate() {
  const WhereaboutsRecord& record = entry_.Record();
  heading_->setText(QString::fromStdString(entry_.Heading()));
  name_->setText(QString::fromStdString(record.name));
  for (const std::string& item : entry_.Destinations()) destination_->addItem(QString::fromStdString(item));
  // Set after the items, because adding the first item to an empty combo box makes it current and
  // puts its text in the edit field.
  destination_->setEditText(QString::fromStdString(record.destination));
  returnNote_->setText(QString::fromStdString(record.returnNote));
  for (size_t pair = 0; pair < pairs_.size(); ++pair) {
    pairs_[pair].hour->setText(QString::number(record.*kPairMembers[pair].first));
    pairs_[pair].minute->setText(QString::number(record.*kPairMembers[pair].second));
  }
  pairButtons_[0]->setChecked(true);
  ChoosePair(0, true);
  // Called directly because editTextChanged stays silent when the text did not change, as with an
  // empty destination and no items.
  OnDestinationEdited(destination_->currentText());
}

void CBordInputView::ChoosePair(int pair, bool fromRecord) {
  pair_ = pair;
  const WhereaboutsRecord& record = entry_.Record();
  // After the start the labels are the source, since they hold edits that the record does not have
  // yet. A label without a number counts as 0 for the buttons, but its own text stays.
  SetHourButtons(fromRecord ? record.*kPairMembers[pair].first : LabelValue(pairs_[pair].hour));
  SetMinuteButtons(fromRecord ? record.*kPairMembers[pair].second : LabelValue(pairs_[pair].minute));
}

void CBordInputView::SetHourButtons(int hour) {
  const TimeButtonChoice choice = TimeButtonChoice::ForHour(hour);
  if (choice.kind == TimeButtonChoice::kOther) otherHour_->setText(QString::number(choice.value));
  // The choice has three outcomes: a preset checks its button, another value is shown in the field
  // with その他 checked, and anything else passes 0 and checks nothing.
  CheckOnly(hours_, choice.kind == TimeButtonChoice::kPreset ? kHourOffset + choice.value
                    : choice.kind == TimeButtonChoice::kOther ? kOtherHour : 0);
}

void CBordInputView::SetMinuteButtons(int minute) {
  const TimeButtonChoice choice = TimeButtonChoice::ForMinute(minute);
  if (choice.kind == TimeButtonChoice::kOther) otherMinute_->setText(QString::number(choice.value));
  // Preset minutes are multiples of 5: 35 / 5 gives button kFirstMinute + 7, and OnMinuteButton
  // turns that back into 7 * 5 = 35.
  CheckOnly(minutes_, choice.kind == TimeButtonChoice::kPreset ? kFirstMinute + choice.value / 5
                      : choice.kind == TimeButtonChoice::kOther ? kOtherMinute : 0);
}

void CBordInputView::OnHourButton(int id) {
  if (id == kOtherHour) {
    // The field may still be empty, which empties the label too until something is typed; the
    // focus moves there for that.
    pairs_[pair_].hour->setText(otherHour_->text());
    otherHour_->setFocus();
    return;
  }
  pairs_[pair_].hour->setText(QString::number(id - kHourOffset));
  otherHour_->clear();
}

void CBordInputView::OnMinuteButton(int id) {
  if (id == kOtherMinute) {
    pairs_[pair_].minute->setText(otherMinute_->text());
    otherMinute_->setFocus();
    return;
  }
  pairs_[pair_].minute->setText(QString::number((id - kFirstMinute) * 5));
  otherMinute_->clear();
}

void CBordInputView::OnOtherEdited(bool hour) {
  QLineEdit* edit = hour ? otherHour_ : otherMinute_;
  QButtonGroup* group = hour ? hours_ : minutes_;
  QAbstractButton* other = group->button(hour ? kOtherHour : kOtherMinute);
  QLabel* label = hour ? pairs_[pair_].hour : pairs_[pair_].minute;
  if (!edit->text().isEmpty()) {
    // Typing selects その他 by itself. setChecked raises no idClicked, so the label has to be set
    // here. The text goes in unchecked: 99 shows in the label and is refused only by Save.
    other->setChecked(true);
    label->setText(edit->text());
  } else if (other->isChecked()) {
    // Only while その他 is checked; with a preset checked, emptying the field must not wipe the
    // preset's value from the label.
    label->clear();
  }
}

void CBordInputView::OnDestinationEdited(const QString& text) {
  SetRegisterEnabled(entry_.CanRegisterDestination(text.toStdString()));
}

void CBordInputView::SetRegisterEnabled(bool enabled) {
  register_->setEnabled(enabled);
  // The action is switched along with the button, since the command can also arrive without a
  // click.
  frame_.Action(kRegister)->setEnabled(enabled);
}

void CBordInputView::OnRegister() {
  const QString text = destination_->currentText();
  // Asked again because RegisterDestination does not look for duplicates itself.
  if (!entry_.CanRegisterDestination(text.toStdString())) return;
  if (!entry_.RegisterDestination(text.toStdString())) {
    ShowAppMessage("行先を登録できませんでした", MessageButtons::kOk, MessageIcon::kWarning);
    return;
  }
  // Goes to the top, matching the place RegisterDestination gives it in the entry's own list.
  destination_->insertItem(0, text);
  destination_->setEditText(text);
  // The text is the same as before, so no change signal can be relied on to turn the button off.
  SetRegisterEnabled(false);
}

void CBordInputView::OnOk() {
  EntryFormValues values;
  values.destination = destination_->currentText().toStdString();
  values.returnNote = returnNote_->text().toStdString();
  for (size_t pair = 0; pair < pairs_.size(); ++pair) {
    // Fills times as hour, minute per pair, the order Save expects: the leaving pair, number 2,
    // goes to places 4 and 5.
    values.times[pair * 2] = pairs_[pair].hour->text().toStdString();
    values.times[pair * 2 + 1] = pairs_[pair].minute->text().toStdString();
  }
  const EntrySaveOutcome outcome = entry_.Save(values, BusWindowPoster());
  if (outcome.saved) {
    CloseFrame();
    return;
  }
  ShowAppMessage(outcome.message, MessageButtons::kOk, MessageIcon::kWarning);
  // The refused value's control takes the focus; a time's pair becomes the one edited.
  const int field = static_cast<int>(outcome.field) - static_cast<int>(EntryField::kReturnHour);
  // The offset counts from kReturnHour in hour, minute steps: kArrivalMinute gives 3, so pair 3 /
  // 2 = 1 and, being odd, the minute field. A failed write reports kNone, which is negative, and
  // moves no focus.
  if (outcome.field == EntryField::kDestination) {
    destination_->setFocus();
  } else if (outcome.field == EntryField::kReturnNote) {
    returnNote_->setFocus();
  } else if (field >= 0) {
    pairButtons_[static_cast<size_t>(field / 2)]->setChecked(true);
    // Reads the labels, not the record, so the refused text and the other unsaved edits remain.
    ChoosePair(field / 2, false);
    (field % 2 == 0 ? otherHour_ : otherMinute_)->setFocus();
  }
}

void CBordInputView::CloseFrame() {
  // Queued, so the window closes only after the running handler has returned; closing at once
  // could destroy this view while OnOk is still using it.
  QMetaObject::invokeMethod(&frame_, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace qor
