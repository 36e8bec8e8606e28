#include "boards/whereabouts/widgets/bord_view.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include "boards/whereabouts/widgets/bord_list_model.h"
#include "boards/whereabouts/whereabouts_csv.h"
#include "boards/whereabouts/whereabouts_files.h"
#include "boards/whereabouts/widgets/tel_memo_list_dlg.h"
#include "framework/command_ids.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_document.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_file_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/widgets/color_ref.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

constexpr int kTimerMs = 1000;
constexpr char kSection[] = "Bord";
constexpr char kWidthPrefix[] = "BordPosi";
constexpr char kCsvName[] = "dest.csv";

}  // namespace

void CQorBordView::AddCommands(CQorFrame& frame) {
  QAction* about = frame.Action(kIdAppAbout);
  for (const auto& [id, text] : kCommands) {
    QAction* action = frame.AddCommand(id, QString::fromUtf8(text));
    // ﾌｫﾝﾄ is on the 表示 menu and 在席 on the list's context menu only.
    if (id != kFont && id != kPresent) frame.ToolBar()->insertAction(about, action);
  }
  frame.Action(kDelete)->setShortcut(QKeySequence::Delete);
  frame.ToolBar()->insertAction(about, frame.AddCommand(kIdFilePrint, QStringLiteral("印刷(&P)...")));
  static constexpr FrameMenuLine kMenus[] = {
      kFileMenu, {kIdFilePrint}, {kMenuSeparator}, {kIdAppExit},
      kEditMenu, {kDelete},
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kMenuSeparator}, {kFont},
      kHelpMenu, {kIdAppAbout},
  };
  frame.BuildMenus(kMenus);
}

CQorBordView::CQorBordView(CQorFrame& frame, CQorDocument& document)
    : frame_(frame),
      document_(document),
      args_(document.Context().args),
      board_(args_, document.Context().ownRecord),
      model_(std::make_unique<CBordListModel>(board_)),
      starter_([this](const std::string& line) { return document_.StartChildProgram(line); }) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  SetListModel(model_.get(), {});
  document_.SetTitle(QString::fromStdString(board_.Title()));

  // The second pane of the status bar tells when the list was read.
  if (QStatusBar* bar = frame_.statusBar()) {
    refreshPane_ = new QLabel(bar);
    refreshPane_->setObjectName(QStringLiteral("bord_refresh_time"));
    bar->insertPermanentWidget(0, refreshPane_);
  }

  const std::pair<int, void (CQorBordView::*)()> handlers[] = {
      {kRefresh, &CQorBordView::Refresh}, {kCsv, &CQorBordView::ExportCsv},
      {kDelete, &CQorBordView::DeleteDay},
      {kPresent, &CQorBordView::SetPresent}, {kIdFilePrint, &CQorBordView::OnPrint},
      {kTelMemoList, &CQorBordView::ShowTelMemoList},
  };
  for (const auto& [id, handler] : handlers) {
    if (QAction* action = frame_.Action(id)) connect(action, &QAction::triggered, this, handler);
  }
  connect(frame_.Action(kDetail), &QAction::triggered, this, [this] {
    if (board_.ToggleDetail(Selected())) Reload();
  });
  const std::pair<int, std::string_view> starts[] = {
      {kMail, "QorMail"}, {kTelMemo, "QorTel"}, {kMessage, "QorMsg"}};
  for (const auto& [id, program] : starts) {
    connect(frame_.Action(id), &QAction::triggered, this, [this, id = id, program = program] {
      const int selected = Selected();
      Start(program, id == kMail ? board_.MailFields(selected) : board_.RecipientFields(selected));
    });
  }
  connect(frame_.Action(kFont), &QAction::triggered, this, [this] {
    if (ViewFont()->Choose(this, font())) CViewFont::Apply(ViewFont()->Font(), {this});
  });
  connect(this, &QAbstractItemView::doubleClicked, this, &CQorBordView::OpenEntry);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &CQorBordView::OnContextMenu);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CQorBordView::UpdateCommands);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &CQorBordView::UpdateCommands);

  // The timer posts the refresh instead of reading inside its own tick.
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (board_.Tick()) QMetaObject::invokeMethod(this, [this] { frame_.RunCommand(kRefresh); }, Qt::QueuedConnection);
  });
}

// Defined here, where CBordListModel is a complete type, as the unique_ptr holding the model needs
// for deletion.
CQorBordView::~CQorBordView() = default;

void CQorBordView::OnInitialUpdate() {
  // The settings come before the first Refresh, so its rows are shown with the right colours. The
  // font is kept in the machine settings, the column widths in the user settings.
  ReadSettings();
  LoadViewFont(kSection, args_.MachineSettingsPath());
  LoadColumnWidths(args_.UserSettingsPath(), kSection, kWidthPrefix);
  Refresh();
  timer_.start(kTimerMs);
}

void CQorBordView::OnRelayedMessage(unsigned message) {
  // New settings are read before the refresh, which then uses them; a whereabouts message needs
  // the refresh alone.
  if (message == WM_RELOAD_SETTINGS) ReadSettings();
  if (message == WM_RELOAD_SETTINGS || message == WM_RELOAD_WHEREABOUTS) Refresh();
}

void CQorBordView::OnDestroyView() {
  // Stopped first, so that no further refresh is started while the view is being taken down.
  timer_.stop();
  SaveColumnWidths();
  SaveViewFont();
}

// Gives -1 when nothing is selected. Callers pass it on unchecked, so the board's methods have to
// accept it.
int CQorBordView::Selected() const { return SelectedRecord().value_or(-1); }

void CQorBordView::ReadSettings() {
  board_.ReadSettings();
  const WhereaboutsSettings& settings = board_.Settings();
  // The red part is in the low byte: the default start colour 255 becomes red, and the default end
  // colour 16711680, which is 0xFF0000, becomes blue.
  SetFlagColours({{CBordListModel::kStartFlag, FromColorRef(settings.startColor)},
                  {CBordListModel::kEndFlag, FromColorRef(settings.endColor)}});
}

void CQorBordView::Refresh() {
  board_.RefreshBoard();
  Reload();
  // Asked for after RefreshBoard, so that the text belongs to the reading just made. The pane is
  // missing when the frame has no status bar.
  if (refreshPane_) refreshPane_->setText(QString::fromStdString(board_.StatusText()));
}

void CQorBordView::Reload() {
  // The selection goes first, because the same row number may stand for another user or day once
  // the rows have changed.
  clearSelection();
  model_->Reload();
  // The first column's title changes with the list shown, so the header is told to ask for it
  // again.
  model_->headerDataChanged(Qt::Horizontal, 0, 0);
  // Needed even after clearSelection, which emits no signal when nothing was selected.
  UpdateCommands();
}

// Asks the board about the selected row and sets the commands that depend on it. 在席 is not among
// them: SetPresent finds out for itself whether the row allows it.
void CQorBordView::UpdateCommands() {
  const int selected = Selected();
  const std::pair<int, bool> enabled[] = {
      {kMail, board_.CanAddressUser(selected)},     {kTelMemo, board_.CanAddressUser(selected)},
      {kMessage, board_.CanAddressUser(selected)},  {kTelMemoList, board_.CanAddressUser(selected)},
      {kDetail, board_.CanToggleDetail(selected)},
      {kDelete, board_.CanDeleteDay(selected)},
  };
  for (const auto& [id, on] : enabled) {
    if (QAction* action = frame_.Action(id)) action->setEnabled(on);
  }
}

void CQorBordView::Start(std::string_view program, const std::vector<std::string>& fields) {
  // A row whose user has no folder number addresses no one.
  if (fields.empty()) return;
  // A failed start is not told: the program simply does not come up.
  starter_(BuildConnectLine(program, args_.mainWindow, static_cast<int>(frame_.Handle()),
                            args_.userFolder, args_.iniName, fields, args_.loginName));
}

// A running entry program is brought forward before the row is even looked at, so a double click
// on another row does not open a second one. A row without entry fields starts nothing.
void CQorBordView::OpenEntry() {
  // The running entry keeps the user and day it was opened for.
  if (document_.ActivateStartedProgram("QorIBord")) return;
  if (const auto fields = board_.EntryFields(Selected())) Start("QorIBord", *fields);
}

void CQorBordView::ExportCsv() {
  // The list as the user asked for it: a refresh behind the dialog may leave the detail list.
  const std::string bytes = board_.CsvBytes();
  CQorFileDialog dialog(this, QString::fromUtf8(kCsvCaption));
  dialog.setNameFilters({QStringLiteral("csv (*.csv)"), QStringLiteral("All (*.*)")});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(QString::fromUtf8(kCsvName));
  const std::optional<std::string> chosen = dialog.ChooseToSave();
  if (!chosen) return;
  const std::string& path = *chosen;
  if (!WriteBoardCsv(path, bytes)) {
    ShowMessage(kCaption, path + " を作成できませんでした", MessageButtons::kOk, MessageIcon::kWarning);
  }
}

void CQorBordView::SetPresent() {
  const std::optional<PresentRequest> request =
      menuUser_ ? board_.PresentForUser(*menuUser_) : board_.PresentFor(Selected());
  if (!request) return;
  if (ShowMessage(kCaption, request->question, MessageButtons::kOkCancel) != MessageAnswer::kOk) return;
  // A failed write is not told: the refresh shows what the file holds.
  board_.SetPresent(*request);
  Refresh();
}

void CQorBordView::ShowTelMemoList() {
  const std::vector<std::string> user = board_.RecipientFields(Selected());
  if (user.empty()) return;
  // The other user's folder is looked for beside the own one: the parent of the own folder is
  // combined with the first recipient field.
  const std::string netDir = FolderOf(UserFolderOfLine(args_.userFolder));
  CTelMemoListDlg dialog(UserFolderPath(netDir, user.front()), args_.UserSettingsPath(), this);
  ExecModalDialog(dialog);
}

void CQorBordView::DeleteDay() {
  const std::optional<std::string> day = board_.DayToDelete(Selected());
  if (!day) return;
  if (ShowMessage(kCaption, "削除しますか？", MessageButtons::kOkCancel, MessageIcon::kQuestion) !=
      MessageAnswer::kOk) {
    return;
  }
  if (board_.DeleteDay(*day)) Reload();
}

bool CQorBordView::Print(QPagedPaintDevice* device) const {
  auto join = [](const BoardColumnTexts& texts) {
    QStringList cells;
    for (const std::string& text : texts) cells << QString::fromStdString(text);
    return cells.join(QStringLiteral("  "));
  };
  QStringList lines;
  for (int row = 0; row < board_.RowCount(); ++row) lines << join(board_.RowTexts(row));
  // The column titles, then a blank line before the rows.
  const QStringList header = {join(board_.ColumnTitles()), QString()};
  return CBodyPrintJob(lines, 2, header).Print(device, font());
}

void CQorBordView::OnPrint() {
  RunPrintCommand(document_.Context(), kIdFilePrint, this,
                  [this](QPrinter* printer) { return Print(printer); }, kCaption);
}

void CQorBordView::OnContextMenu(const QPoint& at) {
  const int selected = Selected();
  if (selected < 0) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("175"));
  menu.addAction(frame_.Action(kPresent));
  // The row's user crosses the menu's own loop: a refresh behind it clears the selection.
  menuUser_ = board_.UserOfRow(selected);
  menu.exec(viewport()->mapToGlobal(at));
  menuUser_.reset();
}

}  // namespace qor
