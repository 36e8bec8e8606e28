#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/connect_args.h"
#include "framework/record_table_model.h"
#include "framework/widgets/list_view_ex.h"
#include "organizer/calendar/model/schedule_rows.h"

class QPagedPaintDevice;

namespace qor {

class CQorCaleDoc;

// The list of every schedule below the calendar form, on the suite's list view control:
// 更新 opens the selected schedule in the schedule entry, 削除 deletes it.
class CScheduleView : public CListViewEx {
  Q_OBJECT
 public:
  static constexpr char kFontSection[] = "CaleSchedule";
  static constexpr char kWidthSection[] = "Cale";
  static constexpr char kWidthPrefix[] = "CalePosi";
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　カレンダー";

  CScheduleView(CQorCaleDoc& document, const ConnectArgs& args, QWidget* parent = nullptr);
  ~CScheduleView() override;

  // Font, widths, rows sorted by the start, the first schedule of today or later in view.
  void OnInitialUpdate();
  // FillList: the rows of the document's map, read anew.
  void FillList();
  // Empties the list before the map changes, so that no row points at a freed schedule
  // while a message about the list is open.
  void ClearList();
  // 削除 after "削除しますか？"; true when the user agreed (the main window was told).
  bool DeleteSelected();
  // The number of the first selected row's schedule, 0 when none is selected.
  int32_t SelectedNumber() const;
  // Widths and font stored.
  void OnClose();
  // The rows as shown, the headings atop every page; false when printing could not begin.
  bool Print(QPagedPaintDevice* device) const;

  const RecordArray<ScheduleRow>& Rows() const { return rows_.Rows(); }

 protected:
  void showEvent(QShowEvent* event) override;

 signals:
  // A deletion changed the schedules: the other views update.
  void schedulesChanged();

 private:
  void ScrollToToday();

  CQorCaleDoc& document_;
  const ConnectArgs& args_;
  ScheduleRows rows_;
  std::unique_ptr<CRecordTableModel<ScheduleRow>> model_;
  bool scrollPending_ = false;
};

}  // namespace qor
