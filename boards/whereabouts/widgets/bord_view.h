#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "boards/whereabouts/whereabouts_board.h"
#include "framework/widgets/qor_view.h"
#include "framework/widgets/list_view_ex.h"

class QLabel;
class QPagedPaintDevice;

namespace qor {

class CBordListModel;
class CQorDocument;
class CQorFrame;

// The whereabouts board's list: the board rows of the displayed users, or one user's days,
// refreshed on demand, on its timer and when the main program relays a change.
class CQorBordView : public CListViewEx, public CQorView {
  Q_OBJECT
 public:
  enum Command : int {
    kCsv = 32771,
    kRefresh = 32772,
    kMail = 32773,
    kTelMemo = 32774,
    kMessage = 32775,
    kTelMemoList = 32776,
    kDetail = 32777,
    kFont = 32778,
    kDelete = 32779,
    kPresent = 32787,
  };
  // The board's commands in the order of the tool bar.
  static constexpr std::pair<int, const char*> kCommands[] = {
      {kRefresh, "更新"},       {kCsv, "ＣＳＶ出力"}, {kMail, "メール"}, {kTelMemo, "電話メモ"},
      {kMessage, "メッセージ"}, {kTelMemoList, "電話メモ一覧"}, {kDelete, "削除"},
      {kDetail, "詳細"},        {kFont, "ﾌｫﾝﾄ"},
      {kPresent, "在席"},
  };
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　行先掲示板";
  static constexpr const char* kCsvCaption = "ＭＯＲＵＫＡ　行先掲示板ＣＳＶファイル指定";

  // Starts a program from its command line; false when nothing started.
  using Starter = std::function<bool(const std::string& commandLine)>;

  // The board's commands on the frame: tool bar, 編集 and 表示 menus, and printing.
  static void AddCommands(CQorFrame& frame);

  CQorBordView(CQorFrame& frame, CQorDocument& document);
  ~CQorBordView() override;

  void OnInitialUpdate() override;
  void OnRelayedMessage(unsigned message) override;
  void OnDestroyView() override;

  const WhereaboutsBoard& Board() const { return board_; }
  // Where the started programs go (the document's StartChildProgram by default).
  void SetStarter(Starter starter) { starter_ = std::move(starter); }
  // The list's double click on the selected row: the entry for that user and day.
  void OpenEntry();

  // The list shown, its column titles atop every page and a page number at the foot; false
  // when printing could not begin.
  bool Print(QPagedPaintDevice* device) const;

 private:
  int Selected() const;
  void Refresh();
  void ReadSettings();
  void Reload();
  void UpdateCommands();
  void Start(std::string_view program, const std::vector<std::string>& fields);
  void ExportCsv();
  void SetPresent();
  void ShowTelMemoList();
  void DeleteDay();
  void OnPrint();
  void OnContextMenu(const QPoint& at);

  CQorFrame& frame_;
  CQorDocument& document_;
  const ConnectArgs& args_;
  WhereaboutsBoard board_;
  std::unique_ptr<CBordListModel> model_;
  QLabel* refreshPane_ = nullptr;
  QTimer timer_;
  Starter starter_;
  // The user of the row that the context menu was opened on, while it is open.
  std::optional<int> menuUser_;
};

}  // namespace qor
