#include "main/widgets/env_sheet_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/qor_file_dialog.h"
#include "main/main_app.h"
#include "main/widgets/editable_list_box.h"
#include "framework/widgets/password_input_dialog.h"
#include "main/widgets/user_select_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/widgets/color_ref.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/widgets/play_wave.h"

namespace qor {
namespace {

constexpr const char* kWholeNumberPrompt = "整数を入力してください。";
constexpr const char* kWaveFilter = "Wav (*.wav);;All (*.*)";

// A colour reference 0x00BBGGRR and the colour it names.
QColor ColourOf(const std::string& value) {
  return FromColorRef(static_cast<uint32_t>(std::stoull(value.empty() ? "0" : value)));
}
std::string ReferenceOf(const QColor& colour) { return std::to_string(ToColorRef(colour)); }

// An edit without a limit of its own takes the text of a whole number.
size_t EditLimit(const EnvSetting& setting) { return setting.limit ? setting.limit : 11; }

void PaintSample(QLabel* sample, const std::string& value) {
  sample->setProperty("reference", QString::fromStdString(value));
  sample->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColourOf(value).name()));
}

}  // namespace

EnvSheetDialog::EnvSheetDialog(CMainApp& app, int pageCount, QWidget* parent)
    : QDialog(parent), app_(app), sheet_(app, pageCount) {
  setObjectName(QStringLiteral("EnvSheet"));
  setWindowTitle(kCaption);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  for (int i = 0; i < sheet_.PageCount(); ++i) {
    const EnvPage& page = sheet_.Page(i).Page();
    tabs_->addTab(BuildPage(page), QString::fromUtf8(page.caption));
  }
  layout->addWidget(tabs_);
  AddDialogButtons(this, layout);
  connect(tabs_, &QTabWidget::currentChanged, this, &EnvSheetDialog::ShowPage);
  ShowPage(0);
}

QWidget* EnvSheetDialog::PageWidget(EnvPageId id) const { return tabs_->widget(static_cast<int>(id)); }

template <class T>
T* EnvSheetDialog::Control(const QWidget* page, int id) const {
  const auto found = controls_.find({page, id});
  return found == controls_.end() ? nullptr : qobject_cast<T*>(found->second);
}

template <class T>
T* EnvSheetDialog::Keep(const QWidget* page, int id, T* control) {
  controls_[{page, id}] = control;
  return control;
}

QWidget* EnvSheetDialog::BuildPage(const EnvPage& page) {
  auto* widget = new QWidget;
  widget->setObjectName(QString::number(page.dialogId));
  auto* layout = new QVBoxLayout(widget);
  if (page.heading) layout->addWidget(PlainLabel(page.heading, widget));
  if (page.id == EnvPageId::kDest) AddDestLists(widget, layout);
  auto* grid = new QGridLayout;
  // The table is in the order OK writes; an edit that follows another control on its row
  // is placed once that control stands.
  for (const EnvSetting& setting : page.settings) {
    if (!setting.beside) AddControl(widget, grid, setting);
  }
  for (const EnvSetting& setting : page.settings) {
    if (setting.beside) AddControl(widget, grid, setting);
  }
  layout->addLayout(grid);
  layout->addStretch();
  return widget;
}

void EnvSheetDialog::AddDestLists(QWidget* widget, QBoxLayout* layout) {
  DisplayedUsers& users = sheet_.Users();
  auto* lists = new QGridLayout;
  lists->addWidget(PlainLabel("登録者一覧", widget), 0, 0);
  lists->addWidget(PlainLabel("表示一覧", widget), 0, 2);
  auto* registered = new CEditableListBox(users.Registered(), kRegisteredList, widget);
  auto* shown = new CEditableListBox(users.Shown(), kShownList, widget);
  lists->addWidget(registered, 1, 0, 4, 1);
  lists->addWidget(shown, 1, 2, 4, 1);
  struct Button {
    int id;
    const char* text;
    std::function<void()> run;
  };
  const Button buttons[] = {
      {kShowButton, "＞＞", [&users] { users.Registered().MoveSelectedItems(users.Shown()); }},
      {kHideButton, "＜＜", [&users] { users.Shown().MoveSelectedItems(users.Registered()); }},
      {kUpButton, "上", [&users] { users.Shown().MoveSelectedItemUp(); }},
      {kDownButton, "下", [&users] { users.Shown().MoveSelectedItemDown(); }},
  };
  int row = 1;
  for (const Button& button : buttons) {
    QPushButton* push = DialogButton(widget, button.id, button.text);
    connect(push, &QPushButton::clicked, this, button.run);
    lists->addWidget(push, row++, 1);
  }
  // A double-click moves the row across, as ＞＞ and ＜＜ do.
  connect(registered, &QListView::doubleClicked, this, buttons[0].run);
  connect(shown, &QListView::doubleClicked, this, buttons[1].run);
  layout->addLayout(lists);
}

void EnvSheetDialog::AddControl(QWidget* widget, QGridLayout* grid, const EnvSetting& setting) {
  if (setting.beside) {
    QWidget* before = Control<QWidget>(widget, setting.beside);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(before), &row, &column, &rows, &columns);
    int free = column + columns;
    while (grid->itemAtPosition(row, free)) ++free;
    grid->addWidget(Keep(widget, setting.id, LimitedEdit(widget, setting.id, EditLimit(setting))), row, free);
    if (setting.suffix) grid->addWidget(PlainLabel(setting.suffix, widget), row, free + 1);
    return;
  }
  const int row = grid->rowCount();
  const QString caption = QString::fromUtf8(setting.caption);
  switch (setting.kind) {
    case SettingKind::kCheck: {
      auto* check = Keep(widget, setting.id, new QCheckBox(caption, widget));
      check->setObjectName(QString::number(setting.id));
      if (setting.id == kTrayIconCheck) check->setEnabled(app_.trayAvailable);
      grid->addWidget(check, row, 0, 1, 2);
      return;
    }
    case SettingKind::kUserNumber: {
      grid->addWidget(Keep(widget, setting.id, PlainLabel("", widget, setting.id)), row, 0, 1, 2);
      QPushButton* change = DialogButton(widget, setting.buttonId, "変更");
      connect(change, &QPushButton::clicked, this, &EnvSheetDialog::ChangeUser);
      grid->addWidget(change, row, 2);
      return;
    }
    case SettingKind::kColour: {
      grid->addWidget(PlainLabel(caption, widget), row, 0);
      QLabel* sample = Keep(widget, setting.id, PlainLabel("", widget, setting.id));
      sample->setMinimumWidth(40);
      sample->setAutoFillBackground(true);
      grid->addWidget(sample, row, 1);
      QPushButton* browse = DialogButton(widget, setting.buttonId, "参照");
      grid->addWidget(browse, row, 2);
      connect(browse, &QPushButton::clicked, this, [this, sample] {
        QColorDialog dialog(this);
        if (ExecModalDialog(dialog) == QDialog::Accepted) {
          PaintSample(sample, ReferenceOf(dialog.selectedColor()));
        }
      });
      return;
    }
    case SettingKind::kChoice: {
      grid->addWidget(PlainLabel(caption, widget), row, 0);
      auto* list = Keep(widget, setting.id, new QComboBox(widget));
      list->setObjectName(QString::number(setting.id));
      for (const char* choice : setting.choices) list->addItem(QString::fromUtf8(choice));
      grid->addWidget(list, row, 1, 1, 2);
      return;
    }
    case SettingKind::kBirthday: {
      grid->addWidget(PlainLabel(caption, widget), row, 0);
      auto* parts = new QHBoxLayout;
      parts->addWidget(Keep(widget, setting.id, LimitedEdit(widget, setting.id, setting.limit)));
      parts->addWidget(PlainLabel("年", widget));
      for (int i = 0; i < 2; ++i) {
        const int part = setting.partIds[i];
        parts->addWidget(Keep(widget, part, LimitedEdit(widget, part, setting.partLimits[i])));
        parts->addWidget(PlainLabel(i == 0 ? "月" : "日", widget));
      }
      grid->addLayout(parts, row, 1, 1, 2);
      return;
    }
    case SettingKind::kWave: {
      QLineEdit* path = Keep(widget, setting.id, LimitedEdit(widget, setting.id, setting.limit));
      grid->addWidget(path, row, 0);
      QPushButton* play = DialogButton(widget, setting.playId, "聞く");
      QPushButton* browse = DialogButton(widget, setting.buttonId, "参照");
      grid->addWidget(play, row, 1);
      grid->addWidget(browse, row, 2);
      connect(play, &QPushButton::clicked, this, [path] { PlayWaveFile(path->text().toStdString()); });
      const QString title = QString::fromUtf8(setting.browseTitle);
      connect(browse, &QPushButton::clicked, this, [this, path, title] {
        CQorFileDialog dialog(this, title, kWaveFilter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ReadOnly);
        if (ExecModalDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
          path->setText(dialog.selectedFiles().front());
        }
      });
      return;
    }
    case SettingKind::kText:
    case SettingKind::kPeriod:
    case SettingKind::kNumber:
      break;
  }
  if (!caption.isEmpty()) grid->addWidget(PlainLabel(caption, widget), row, 0);
  if (!setting.key) {
    grid->addWidget(Keep(widget, setting.id, PlainLabel("", widget, setting.id)), row, 1, 1, 2);
    return;
  }
  grid->addWidget(Keep(widget, setting.id, LimitedEdit(widget, setting.id, EditLimit(setting))), row, 1);
  if (setting.suffix) grid->addWidget(PlainLabel(setting.suffix, widget), row, 2);
}

void EnvSheetDialog::ShowPage(int index) {
  if (index < 0 || sheet_.Page(index).IsRead()) return;
  sheet_.ShowPage(index);
  Fill(index);
}

void EnvSheetDialog::Fill(int index) {
  EnvPageValues& values = sheet_.Page(index);
  QWidget* page = tabs_->widget(index);
  for (const EnvSetting& setting : values.Page().settings) {
    const QString value = QString::fromStdString(values.Value(setting.id));
    switch (setting.kind) {
      case SettingKind::kCheck:
        Control<QCheckBox>(page, setting.id)->setChecked(value == "1");
        break;
      case SettingKind::kUserNumber:
        Control<QLabel>(page, setting.id)->setText(QString::fromStdString(values.UserName()));
        break;
      case SettingKind::kColour:
        PaintSample(Control<QLabel>(page, setting.id), value.toStdString());
        break;
      case SettingKind::kChoice:
        Control<QComboBox>(page, setting.id)->setCurrentIndex(value.toInt());
        break;
      case SettingKind::kBirthday:
        for (int part : setting.partIds) {
          Control<QLineEdit>(page, part)->setText(QString::fromStdString(values.Value(part)));
        }
        Control<QLineEdit>(page, setting.id)->setText(value);
        break;
      case SettingKind::kText:
        if (!setting.key) {
          Control<QLabel>(page, setting.id)->setText(value);
          break;
        }
        [[fallthrough]];
      case SettingKind::kPeriod:
      case SettingKind::kNumber:
      case SettingKind::kWave:
        Control<QLineEdit>(page, setting.id)->setText(value);
        break;
    }
  }
}

void EnvSheetDialog::Collect(int index) {
  EnvPageValues& values = sheet_.Page(index);
  QWidget* page = tabs_->widget(index);
  for (const EnvSetting& setting : values.Page().settings) {
    switch (setting.kind) {
      case SettingKind::kCheck:
        values.SetValue(setting.id, Control<QCheckBox>(page, setting.id)->isChecked() ? "1" : "0");
        break;
      case SettingKind::kColour:
        values.SetValue(setting.id,
                        Control<QLabel>(page, setting.id)->property("reference").toString().toStdString());
        break;
      case SettingKind::kChoice:
        values.SetValue(setting.id, std::to_string(Control<QComboBox>(page, setting.id)->currentIndex()));
        break;
      case SettingKind::kBirthday:
        for (int part : setting.partIds) {
          values.SetValue(part, Control<QLineEdit>(page, part)->text().toStdString());
        }
        [[fallthrough]];
      case SettingKind::kText:
      case SettingKind::kPeriod:
      case SettingKind::kNumber:
      case SettingKind::kWave:
        if (setting.key) values.SetValue(setting.id, Control<QLineEdit>(page, setting.id)->text().toStdString());
        break;
      case SettingKind::kUserNumber:
        break;
    }
  }
}

void EnvSheetDialog::ChangeUser() {
  const int index = static_cast<int>(EnvPageId::kMain);
  Collect(index);
  UserSelectDialog select(app_.netDir, this);
  if (ExecModalDialog(select) != QDialog::Accepted) return;
  // Binding this PC to a user needs that user's password.
  if (!PasswordInputDialog::AskForUserFolder(UserFolderPath(app_.netDir, select.userNumber()), this)) return;
  sheet_.Page(index).SetUser(select.userNumber(), select.userName());
  Control<QLabel>(tabs_->widget(index), kUserNameLabel)->setText(QString::fromStdString(select.userName()));
}

void EnvSheetDialog::accept() {
  for (int i = 0; i < sheet_.PageCount(); ++i) {
    if (sheet_.Page(i).IsRead()) Collect(i);
  }
  const EnvSheet::Outcome outcome = sheet_.Commit();
  if (outcome.badNumber) {
    tabs_->setCurrentIndex(outcome.badNumber->first);
    ShowMessage(kCaption, kWholeNumberPrompt, MessageButtons::kOk, MessageIcon::kWarning);
    if (auto* edit = Control<QLineEdit>(tabs_->currentWidget(), outcome.badNumber->second)) edit->setFocus();
    return;
  }
  wrote_ = true;
  trayChanged_ = trayChanged_ || outcome.trayChanged;
  if (!outcome.failed.empty()) {
    ShowMessage(kCaption, EnvSheet::FailureText(outcome.failed), MessageButtons::kOk, MessageIcon::kWarning);
    return;
  }
  QDialog::accept();
}

}  // namespace qor
