/*
 * Fills and drives the board form from the document's BoardViewer, which holds the loaded board
 * and the shown post while the widgets mirror them. A board choice goes through OnBoardSelChange
 * to SelectBoard and then refills the rows with an empty post; a row choice goes through ShowPost,
 * which refills body, expiry and attachments. The flag filling_ mutes the selector and the list
 * while code changes them, and layoutReady_ holds back resizing and activation reloads until the
 * first board is loaded. AddCommands must run before the constructor, which connects the actions
 * it made, and OnInitialUpdate must follow.
 */
#include "boards/bbs/widgets/qor_bbs_view.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "boards/bbs/board_viewer.h"
#include "boards/bbs/widgets/post_list_model.h"
#include "boards/bbs/widgets/qor_bbs_doc.h"
#include "boards/bbs/widgets/read_status_dlg.h"
#include "framework/command_ids.h"
#include "framework/widgets/attachment_actions.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/copy_command.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/list_view_ex.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "platform/message_box.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

constexpr char kSection[] = "Bbs";
constexpr char kWidthPrefix[] = "BbsPosi";
// The widest screen that gets the low layout; also the width assumed when there is no primary
// screen.
constexpr int kSmallScreen = 800;
// The print header: four lines and an empty one.
constexpr int kHeaderLines = 5;

struct ToolCommand {
  int id;  // 0: a separator
  const char* text;
  bool administrator;  // also on tool bar 129
};
// Tool bars 128 and 129 in their order; the about button follows.
constexpr ToolCommand kToolBar[] = {
    {CQorBbsView::kIdNewPost, "登録", false},     {CQorBbsView::kIdUpdatePost, "更新", false},
    {CQorBbsView::kIdDeletePost, "削除", true},   {0, nullptr, true},
    {CQorBbsView::kIdNextUnread, "未読", true},   {CQorBbsView::kIdReadStatus, "管理", true},
    {CQorBbsView::kIdMailToAuthor, "メール", false}, {0, nullptr, true},
    {kIdEditCopy, "コピー(&C)", false},           {0, nullptr, false},
    {kIdFilePrint, "印刷(&P)...", false},
};

QPushButton* Button(QWidget* parent, int id, const char* text) {
  return DialogButton(parent, id, QString::fromUtf8(text));
}

}  // namespace

// Each entry is inserted before the about action, so the table's order is kept and about stays
// last.
void CQorBbsView::AddCommands(CQorFrame& frame, bool administrator) {
  QToolBar* bar = frame.ToolBar();
  QAction* about = frame.Action(kIdAppAbout);
  for (const ToolCommand& command : kToolBar) {
    // For the administrator this leaves 削除, a separator, 未読, 管理 and a separator. The skipped
    // commands get no action at all, so Action() has nothing for new, update and mail later on.
    if (administrator && !command.administrator) continue;
    if (command.id == 0) {
      bar->insertSeparator(about);
      continue;
    }
    bar->insertAction(about, frame.AddCommand(command.id, QString::fromUtf8(command.text)));
  }
  // Tool bar 129 has neither button; the menus keep both commands.
  if (!frame.Action(kIdEditCopy)) frame.AddCommand(kIdEditCopy, QStringLiteral("コピー(&C)"));
  if (!frame.Action(kIdFilePrint)) frame.AddCommand(kIdFilePrint, QStringLiteral("印刷(&P)..."));
  frame.Action(kIdDeletePost)->setShortcut(QKeySequence::Delete);
  // The key belongs to the window, not to one widget, so the list need not have the focus.
  frame.Action(kIdDeletePost)->setShortcutContext(Qt::WindowShortcut);

  // These three get no tool bar button, but must be registered before BuildMenus, whose table
  // names them.
  frame.AddCommand(kIdFilePrintPreview, QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"));
  frame.AddCommand(kIdFilePrintDirect, QStringLiteral("印刷"));
  frame.AddCommand(kIdFont, QStringLiteral("ﾌｫﾝﾄ(&F)..."));
  static constexpr FrameMenuLine kMenus[] = {
      kFileMenu, {kIdFilePrint}, {kIdFilePrintPreview}, {kIdFilePrintDirect},
      {kMenuSeparator}, {kIdAppExit},
      kEditMenu, {kIdEditCopy},
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar}, {kMenuSeparator}, {kIdFont},
      kHelpMenu, {kIdAppAbout},
  };
  frame.BuildMenus(kMenus);
}

// The view keeps references to the document and its viewer, and the model reads the same viewer,
// so the document must outlive the view. No board is loaded here; that waits for OnInitialUpdate.
CQorBbsView::CQorBbsView(CQorFrame& frame, CQorBbsDoc& document)
    : frame_(frame),
      document_(document),
      viewer_(document.Viewer()),
      model_(std::make_unique<CPostListModel>(document.Viewer())) {
  setObjectName(QStringLiteral("101"));
  boards_ = new QComboBox(this);
  boards_->setObjectName(QString::number(kBoardSelector));
  next_ = Button(this, kNextBoard, "次");
  previous_ = Button(this, kPreviousBoard, "前");
  list_ = new CListViewEx(this);
  list_->setObjectName(QString::number(kPostList));
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->SetFlagColours({{'1', QColor(255, 0, 0)}});
  // Every column's first click sorts descending.
  list_->SetListModel(model_.get(), std::vector<bool>(kPostColumnCount, false));
  unread_ = Button(this, kUnreadButton, "未読");
  expiry_ = PlainLabel(QString::fromUtf8(kExpiryLabelText), this, kExpiry);
  attachments_ = new QListWidget(this);
  attachments_->setObjectName(QString::number(kAttachments));
  save_ = Button(this, kSave, "保存");
  open_ = Button(this, kOpen, "実行");
  switchNames_ = Button(this, kSwitchNames, "切換");
  // Both edits are given the same text, so switching the wrapping only swaps which one is visible
  // and PrintPost can read the unwrapped one at any time.
  body_ = new CTextFileEdit(this);
  body_->setObjectName(QString::number(kBody));
  plainBody_ = new CTextFileEdit(this);
  plainBody_->setObjectName(QString::number(kPlainBody));
  plainBody_->setLineWrapMode(QPlainTextEdit::NoWrap);
  for (CTextFileEdit* edit : {body_, plainBody_}) edit->setReadOnly(true);
  copy_ = Button(this, kCopyButton, "コピー");
  wrap_ = Button(this, kWrapButton, "折返し");
  // The attachment controls stay hidden until a post has attachments, and hiding plainBody_ makes
  // the wrapped body the one shown first.
  for (QWidget* hidden : std::initializer_list<QWidget*>{attachments_, save_, open_, switchNames_, plainBody_}) {
    hidden->hide();
  }
  save_->setEnabled(false);
  open_->setEnabled(false);

  countsPane_ = new QLabel(frame_.statusBar());
  countsPane_->setObjectName(QString::fromUtf8(kCountsPane));
  frame_.statusBar()->insertPermanentWidget(0, countsPane_);

  const std::pair<int, void (CQorBbsView::*)()> handlers[] = {
      {kIdDeletePost, &CQorBbsView::OnDeletePost}, {kIdNextUnread, &CQorBbsView::OnNextUnread},
      {kIdReadStatus, &CQorBbsView::OnReadStatus},
  };
  for (const auto& [id, handler] : handlers) {
    if (QAction* action = frame_.Action(id)) connect(action, &QAction::triggered, this, handler);
  }
  const int caller = static_cast<int>(frame_.Handle());
  // The command lines are built inside the lambdas, when the action is triggered, so they describe
  // the post shown at that moment and not the one shown now.
  const std::pair<int, std::function<void()>> starts[] = {
      {kIdNewPost, [this, caller] { StartEntry("QorABbs", viewer_.NewPostLine(caller)); }},
      {kIdUpdatePost, [this, caller] { StartEntry("QorABbs", viewer_.UpdatePostLine(caller)); }},
      {kIdMailToAuthor, [this, caller] { StartEntry("QorMail", viewer_.MailLine(caller)); }},
  };
  for (const auto& [id, start] : starts) {
    // On the administrator's tool bar these three actions do not exist, hence the test.
    if (QAction* action = frame_.Action(id)) connect(action, &QAction::triggered, this, start);
  }
  for (const int print : {kIdFilePrint, kIdFilePrintDirect, kIdFilePrintPreview}) {
    if (QAction* action = frame_.Action(print)) {
      connect(action, &QAction::triggered, this, [this, print] { OnPrint(print); });
    }
  }
  // Visibility is read at the click, so the copy comes from whichever body is shown then.
  auto copySelection = [this] { (body_->isVisible() ? body_ : plainBody_)->copy(); };
  connect(frame_.Action(kIdEditCopy), &QAction::triggered, this, copySelection);
  connect(copy_, &QPushButton::clicked, this, copySelection);
  for (CTextFileEdit* edit : {body_, plainBody_}) {
    connect(edit, &QPlainTextEdit::selectionChanged, this, &CQorBbsView::UpdateCommands);
  }
  // One body is visible at a time. The copy command must be updated as well, because the other
  // edit has its own selection.
  connect(wrap_, &QPushButton::clicked, this, [this] {
    const bool wrapped = body_->isVisible();
    body_->setVisible(!wrapped);
    plainBody_->setVisible(wrapped);
    UpdateCommands();
  });
  connect(frame_.Action(kIdFont), &QAction::triggered, this, [this] {
    CViewFont* font = list_->ViewFont();
    // The same five widgets get the font here and in OnInitialUpdate; a new control that follows
    // the chosen font must be added in both places.
    if (font && font->Choose(this, body_->font())) {
      CViewFont::Apply(font->Font(), {list_, boards_, attachments_, body_, plainBody_});
    }
  });

  // Posts read after the board's loading found the list changed: the board is loaded anew
  // once the read that found it (a paint, a sort) is over.
  viewer_.OnListGone([view = QPointer<CQorBbsView>(this)] {
    // The callback is stored in the document's viewer and may be called after the view is gone, so
    // it holds a QPointer and not a bare this.
    if (!view) return;
    QMetaObject::invokeMethod(
        view, [view] {
          // Asked again because a board choice or a window activation may have reloaded the board
          // between queueing and this call; a second reload would drop the user's selection for
          // nothing.
          if (view && view->viewer_.HasListFileChanged()) view->OnBoardSelChange();
        },
        Qt::QueuedConnection);
  });
  // Filling the combo box changes its index too, and OnNextUnread sets it for a board already
  // loaded; without the test both would load a board.
  connect(boards_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) OnBoardSelChange();
  });
  // "次" and "前" load the board also when it is the only one.
  auto chooseBoard = [this](int index) {
    // QComboBox sends no currentIndexChanged when the index stays the same, so this case has to
    // call the handler itself.
    if (index == boards_->currentIndex()) {
      OnBoardSelChange();
    } else {
      boards_->setCurrentIndex(index);
    }
  };
  connect(next_, &QPushButton::clicked, this, [this, chooseBoard] { chooseBoard(viewer_.NextBoardIndex()); });
  connect(previous_, &QPushButton::clicked, this, [this, chooseBoard] { chooseBoard(viewer_.PreviousBoardIndex()); });
  connect(unread_, &QPushButton::clicked, this, &CQorBbsView::OnNextUnread);
  // Only a row the user chose is shown and so marked read: neither the list's taking the
  // focus nor a reload of the board shows one.
  connect(list_, &CListViewEx::RowChosen, this, [this](int record) {
    if (filling_) return;
    // Stored before ShowPost and kept even if that fails, so the next unread search still goes on
    // from this row.
    currentRecord_ = record;
    ShowPost(record);
  });
  // SetListModel must come first: setting a model gives the list a new selection model, and a
  // connection made to an earlier one would never fire.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CQorBbsView::UpdateCommands);
  connect(switchNames_, &QPushButton::clicked, this, [this] {
    viewer_.ToggleAttachmentDisplay();
    FillAttachmentListBox();
  });
  connect(attachments_, &QListWidget::itemSelectionChanged, this, [this] {
    save_->setEnabled(true);
    open_->setEnabled(true);
  });
  auto openSelected = [this] {
    // The row serves directly as the index into Attachments(), so AttachmentRows() must keep the
    // same order in either name display. A current row of -1 means there is none.
    if (const int row = attachments_->currentRow(); row >= 0) OpenAttachment(viewer_.Attachments(), row);
  };
  connect(open_, &QPushButton::clicked, this, openSelected);
  connect(attachments_, &QListWidget::itemDoubleClicked, this, openSelected);
  connect(save_, &QPushButton::clicked, this, [this] {
    if (const int row = attachments_->currentRow(); row >= 0) SaveAttachmentAs(viewer_.Attachments(), row, this);
  });
  UpdateCommands();
}

// model_ is destroyed with the members, before QWidget's destructor deletes the child list, so the
// list lets go of it first.
CQorBbsView::~CQorBbsView() { list_->setModel(nullptr); }

const BoardViewer& CQorBbsView::Viewer() const { return viewer_; }

void CQorBbsView::OnInitialUpdate() {
  const ConnectArgs& args = viewer_.Args();
  // The font is kept in the machine's settings, the column widths below in the user's own.
  list_->LoadViewFont(kSection, args.MachineSettingsPath());
  if (list_->ViewFont() && list_->ViewFont()->HasFont()) {
    CViewFont::Apply(list_->ViewFont()->Font(), {list_, boards_, attachments_, body_, plainBody_});
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  screenWidth_ = screen ? screen->geometry().width() : kSmallScreen;
  FillBoardCombo();
  list_->LoadColumnWidths(args.UserSettingsPath(), kSection, kWidthPrefix);
  // Needed explicitly, because FillBoardCombo mutes the signal that would otherwise load the first
  // board.
  OnBoardSelChange();
  // Set last: a resize or activation that comes earlier would lay out or reload a form that has no
  // board yet.
  layoutReady_ = true;
  LayoutBoardView();
}

// Must run while the list still has its model, since the destructor detaches it and the columns go
// with it.
void CQorBbsView::OnDestroyView() {
  list_->SaveColumnWidths();
  list_->SaveViewFont();
}

void CQorBbsView::OnRelayedMessage(unsigned message) {
  if (message != WM_RELOAD_POST) return;
  // Body, attachments and expiry anew; the rows stay until the next reload.
  if (const int record = SelectedRecord(); record >= 0) ShowPost(record);
}

bool CQorBbsView::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // WM_SETFOCUS: the window came to the front again.
  if (event->type() == QEvent::WindowActivate && layoutReady_ && viewer_.HasListFileChanged()) {
    OnBoardSelChange();
  }
  return handled;
}

void CQorBbsView::FillBoardCombo() {
  // Both clear() and the first addItem() change the current index, which would load a board in
  // mid-fill.
  filling_ = true;
  boards_->clear();
  const ItemList& boards = viewer_.Boards();
  for (int i = 0; i < boards.GetSize(); ++i) boards_->addItem(QString::fromStdString(boards.GetAt(i).GetTitle()));
  boards_->setCurrentIndex(0);
  filling_ = false;
}

// Loads the board even when the index has not changed, so it also serves as the reload.
void CQorBbsView::OnBoardSelChange() {
  viewer_.SelectBoard(boards_->currentIndex());
  ShowLoadedBoard();
}

void CQorBbsView::ShowLoadedBoard() {
  expiry_->setText(QString::fromUtf8(kExpiryLabelText));
  ShowPostRows();
}

void CQorBbsView::ShowPostRows() {
  body_->clear();
  plainBody_->clear();
  FillPostList();
  currentRecord_ = 0;  // the oldest post, the last row
  FillAttachmentListBox();
  // Comes after the refill because the viewer's attachment count decides where the body starts.
  LayoutBoardView();
  UpdateCommands();
}

void CQorBbsView::FillPostList() {
  // Keeps a row signal sent during the reload from showing a post and so marking it read.
  filling_ = true;
  model_->Reload();
  filling_ = false;
  countsPane_->setText(QString::fromStdString(viewer_.StatusText()));
}

void CQorBbsView::FillAttachmentListBox() {
  attachments_->clear();
  for (const std::string& row : viewer_.AttachmentRows()) attachments_->addItem(QString::fromStdString(row));
  // The new rows start with none selected, so both buttons wait for a selection.
  save_->setEnabled(false);
  open_->setEnabled(false);
}

// If the viewer cannot show the post, the form keeps what it had. Otherwise the viewer's new state
// is copied into both bodies, the expiry label and the attachment box.
void CQorBbsView::ShowPost(int record) {
  if (!viewer_.ShowPost(record)) return;
  LayoutBoardView();
  const QString text = QString::fromStdString(viewer_.Body().text);
  body_->setPlainText(text);
  plainBody_->setPlainText(text);
  expiry_->setText(QString::fromStdString(viewer_.ExpiryLabel()));
  FillAttachmentListBox();
  // Showing the post marked it read, so its row is refreshed alone, without a reload that would
  // lose the selection.
  model_->RecordChanged(record);
  UpdateCommands();
}

int CQorBbsView::SelectedRecord() const { return list_->SelectedRecord().value_or(-1); }

void CQorBbsView::SelectShownRow(int row) {
  // The row counts in display order and the index comes from the list's own model, so a sorted
  // list needs no mapping. A row out of range gives an invalid index and changes nothing.
  const QModelIndex index = list_->model()->index(row, 0);
  if (!index.isValid()) return;
  // The row first: a list taking the focus without a current row makes its first row current.
  list_->setCurrentIndex(index);
  list_->setFocus();
  list_->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void CQorBbsView::OnNextUnread() {
  // The search walks the rows as shown, which a column click may have sorted.
  const std::vector<int> shown = list_->ShownRecords();
  // Turns the record number into its shown position. With three posts newest first, shown is {2,
  // 1, 0}, so record 0 after a fill gives position 2, the last row; a record not listed gives -1.
  const auto at = std::find(shown.begin(), shown.end(), currentRecord_);
  const int current = at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
  bool loaded = false;
  const int row = viewer_.NextUnreadRow(current, &loaded, shown);
  if (loaded) {
    // The viewer has loaded that board already, also when it is the shown one read anew: the
    // selector and the form follow it.
    filling_ = true;
    boards_->setCurrentIndex(viewer_.ShownBoardIndex());
    filling_ = false;
    ShowLoadedBoard();
  }
  // Tested after the board has been followed, so the form matches the viewer even when the search
  // ends without a hit.
  if (row < 0) {
    ShowMessage(kBoardCaption, kNoUnreadMessage, MessageButtons::kOk);
    return;
  }
  // A loaded board shows its rows in their own order again, so the row is a shown row either way.
  SelectShownRow(row);
}

void CQorBbsView::OnDeletePost() {
  const int record = SelectedRecord();
  if (record < 0 || !viewer_.Rights().remove) return;
  // Keeps the post itself and not just its number, because a reload can renumber the records. If
  // the post asked about was record 3 and is now 2, FindRecord differs from record and nothing is
  // deleted.
  const ListRecord asked = viewer_.Posts().GetAt(record);
  if (ShowMessage(kBoardCaption, kDeleteQuestion, MessageButtons::kOkCancel, MessageIcon::kQuestion) !=
      MessageAnswer::kOk) {
    return;
  }
  // The window may have reloaded the board while the question was open: only the post asked
  // about goes, and only while it is still the shown one.
  if (!viewer_.Rights().remove || viewer_.FindRecord(asked) != record) return;
  // DeletePost tells its own failures; the rows then stay.
  if (!viewer_.DeleteRecord(record)) return;
  ShowPostRows();
}

void CQorBbsView::OnReadStatus() {
  if (SelectedRecord() < 0) return;
  CReadStatusDlg dialog(viewer_.ReaderLogPath(), OwnUserDirectoryPath(viewer_.Args()), this);
  ExecModalDialog(dialog);
}

// New and update share the class "QorABbs", so while one such entry window is open, either command
// only raises it and the new command line is dropped.
void CQorBbsView::StartEntry(const char* windowClass, const std::string& commandLine) {
  // A copy this viewer started comes to the front instead, whatever the command.
  if (document_.ActivateStartedProgram(windowClass)) return;
  document_.StartChildProgram(commandLine);  // a failed start is not told
}

void CQorBbsView::UpdateCommands() {
  const bool selected = SelectedRecord() >= 0;
  const PostRights& rights = viewer_.Rights();
  const std::pair<int, bool> enabled[] = {
      {kIdUpdatePost, selected && rights.remove && rights.update},
      {kIdDeletePost, selected && rights.remove},
      {kIdReadStatus, selected},
  };
  for (const auto& [id, on] : enabled) {
    if (QAction* action = frame_.Action(id)) action->setEnabled(on);
  }
  // isVisibleTo ignores whether the window itself is shown yet. During construction isVisible
  // would be false for both edits and wrongly pick the unwrapped one.
  const QWidget* visible = body_->isVisibleTo(this) ? static_cast<QWidget*>(body_) : plainBody_;
  OnUpdateCopy(frame_.Action(kIdEditCopy), visible);
}

void CQorBbsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Before OnInitialUpdate screenWidth_ is still 0, which would choose the low layout on every
  // screen.
  if (layoutReady_) LayoutBoardView();
}

// Positions are in pixels from the form's top left, with a right column 56 wide for the buttons.
// At 600 by 500 on a wide screen the list spans x 5 to 534 and y 30 to 180, and the body starts at
// y 205, or at 264 with attachments, and ends at 495.
void CQorBbsView::LayoutBoardView() {
  const int w = width(), h = height();
  // Decided by the screen and not the window, so resizing never switches layouts. The low one ends
  // the list at 120 instead of 180 and moves everything below it up by 60.
  const bool small = screenWidth_ <= kSmallScreen;
  // Takes edges, not sizes: left w - 61 and right w - 33 give a width of 28.
  auto place = [](QWidget* widget, int left, int top, int right, int bottom) {
    widget->setGeometry(left, top, right - left, bottom - top);
  };
  // The selector's rectangle is that of its open list; the closed box keeps its own height.
  place(boards_, 5, 5, w - 66, 5 + boards_->sizeHint().height());
  place(next_, w - 61, 5, w - 33, 23);
  place(previous_, w - 33, 5, w - 5, 23);
  place(list_, 5, 30, w - 66, small ? 120 : 180);
  place(unread_, w - 61, 30, w - 5, 48);
  place(expiry_, 5, small ? 125 : 185, (w - 66) / 2, small ? 140 : 200);
  int top = small ? 145 : 205;
  const bool withAttachments = viewer_.Attachments().GetSize() > 0;
  for (QWidget* part : std::initializer_list<QWidget*>{attachments_, save_, open_, switchNames_}) {
    part->setVisible(withAttachments);
  }
  if (withAttachments) {
    place(attachments_, 5, top, w - 66, top + 54);
    place(save_, w - 61, top, w - 5, top + 18);
    place(open_, w - 61, top + 18, w - 5, top + 36);
    place(switchNames_, w - 61, top + 36, w - 5, top + 54);
    // The box's height of 54 and a gap of 5.
    top += 59;
  }
  // Both bodies get the same rectangle, so the wrap button needs no new layout.
  place(body_, 5, top, w - 66, h - 5);
  place(plainBody_, 5, top, w - 66, h - 5);
  place(copy_, w - 61, top, w - 5, top + 18);
  place(wrap_, w - 61, top + 18, w - 5, top + 36);
}

bool CQorBbsView::PrintPost(QPagedPaintDevice* device) const {
  QStringList lines = plainBody_->toPlainText().split(QLatin1Char('\n'));
  // Splitting an empty text yields one empty line; an empty body must give none.
  if (plainBody_->toPlainText().isEmpty()) lines.clear();
  QStringList header;
  for (const std::string& line : viewer_.PrintHeader()) header << QString::fromStdString(line);
  while (header.size() < kHeaderLines) header << QString();  // the body starts below them
  return CBodyPrintJob(lines, 7, header).Print(device, plainBody_->font());
}

// All three print commands draw through PrintPost; the command id tells RunPrintCommand which of
// them was chosen.
void CQorBbsView::OnPrint(int command) {
  RunPrintCommand(document_.Context(), command, this,
                  [this](QPrinter* printer) { return PrintPost(printer); }, kBoardCaption);
}

}  // namespace qor
