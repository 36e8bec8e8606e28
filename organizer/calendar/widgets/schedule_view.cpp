#include "organizer/calendar/widgets/schedule_view.h"

#include <QHeaderView>

#include "framework/list_sort_proxy.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"
#include "organizer/schedule/schedule_item.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/window_registry.h"

namespace qor {

CScheduleView::CScheduleView(CQorCaleDoc& document, const ConnectArgs& args, QWidget* parent)
    : CListViewEx(parent),
      document_(document),
      args_(args),
      model_(std::make_unique<CRecordTableModel<ScheduleRow>>(
          rows_.Rows(), ScheduleRows::Columns(), [](const ScheduleRow&) { return '0'; })) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  SetListModel(model_.get(), {true, true, true});
}

CScheduleView::~CScheduleView() = default;

void CScheduleView::OnInitialUpdate() {
  LoadViewFont(kFontSection, args_.MachineSettingsPath());
  LoadColumnWidths(args_.UserSettingsPath(), kWidthSection, kWidthPrefix);
  // Sorted by the start ascending as the rows are filled, which orders them as the sort of
  // the start texts would, without decoding every schedule for its text. Not a click: the
  // user's first click on the start column still sorts it ascending.
  clearSelection();
  rows_.FillSortedByStart(document_.Schedules());
  model_->Reload();
  // The list knows its height only once it is shown.
  if (isVisible()) {
    ScrollToToday();
  } else {
    scrollPending_ = true;
  }
}

void CScheduleView::showEvent(QShowEvent* event) {
  CListViewEx::showEvent(event);
  if (!scrollPending_) return;
  scrollPending_ = false;
  QMetaObject::invokeMethod(this, &CScheduleView::ScrollToToday, Qt::QueuedConnection);
}

void CScheduleView::FillList() {
  clearSelection();
  rows_.Fill(document_.Schedules());
  model_->Reload();
}

void CScheduleView::ClearList() {
  clearSelection();
  rows_.Clear();
  model_->Reload();
}

void CScheduleView::ScrollToToday() {
  CalendarDate today;
  today.Today();
  // Right after a fill the rows are shown in their own order.
  const RecordArray<ScheduleRow>& rows = rows_.Rows();
  for (int record = 0; record < rows.GetSize(); ++record) {
    if (!ScheduleRows::StartsTodayOrLater(rows.GetAt(record).startMinute, today)) continue;
    const QModelIndex shown =
        SortProxy()->mapFromSource(model_->index(model_->RowOfRecord(record), 0));
    scrollTo(shown, QAbstractItemView::PositionAtTop);
    return;
  }
}

int32_t CScheduleView::SelectedNumber() const {
  const std::optional<int> selected = SelectedRecord();
  return selected ? rows_.Rows().GetAt(*selected).Item().number : 0;
}

bool CScheduleView::DeleteSelected() {
  // The schedule by its number, taken before the question: a reload behind the box refills
  // the rows, and the deletion finds it again in the list file by that number.
  const std::optional<int> selected = SelectedRecord();
  const std::optional<int32_t> number =
      selected ? std::optional<int32_t>(rows_.Rows().GetAt(*selected).Item().number) : std::nullopt;
  if (ShowMessage(kCaption, "削除しますか？", MessageButtons::kOkCancel, MessageIcon::kQuestion) !=
      MessageAnswer::kOk) {
    return false;
  }
  if (number) {
    // Whether or not the file was rewritten, the map is changed or read anew.
    ClearList();
    document_.Schedules().DeleteSchedule(*number);
    FillList();
    emit schedulesChanged();
  }
  PostWindowMessage(static_cast<WindowHandle>(args_.mainWindow), WM_RELOAD_SCHEDULES);
  return true;
}

void CScheduleView::OnClose() {
  SaveColumnWidths();
  SaveViewFont();
}

bool CScheduleView::Print(QPagedPaintDevice* device) const {
  return PrintShownRows(device, QString::fromUtf8(kCaption) + QStringLiteral("　：　"));
}

}  // namespace qor
