#pragma once

#include <QDialog>
#include <map>
#include <utility>

#include "main/env_sheet.h"

class QBoxLayout;
class QGridLayout;
class QTabWidget;

// The property sheet "ＭＯＲＵＫＡ　環境設定": one tab per page, each built from its table of
// controls and filled when it is first shown. OK writes the shown pages; the caller tells
// the other programs and retitles.
namespace qor {

class CMainApp;

class EnvSheetDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　環境設定";
  // Page 行先's lists and their buttons.
  enum PageControl : int {
    kRegisteredList = 1055,
    kShownList = 1056,
    kShowButton = 1057,
    kHideButton = 1058,
    kUpButton = 1115,
    kDownButton = 1116,
  };

  EnvSheetDialog(CMainApp& app, int pageCount, QWidget* parent = nullptr);

  // Writes the shown pages; a number that is none or a file that refused a write is told
  // and the sheet stays.
  void accept() override;

  QTabWidget* Tabs() const { return tabs_; }
  QWidget* PageWidget(EnvPageId id) const;
  EnvSheet& Sheet() { return sheet_; }
  bool TrayChanged() const { return trayChanged_; }
  // An OK wrote the pages, perhaps not all of them: what was written takes effect even when
  // the sheet then ends with Cancel.
  bool Wrote() const { return wrote_; }

 private:
  QWidget* BuildPage(const EnvPage& page);
  void AddDestLists(QWidget* widget, QBoxLayout* layout);
  void AddControl(QWidget* widget, QGridLayout* grid, const EnvSetting& setting);
  void ShowPage(int index);
  void Fill(int index);
  void Collect(int index);
  void ChangeUser();
  // The page's control of that id, kept as each page is built; nullptr for another type.
  template <class T>
  T* Control(const QWidget* page, int id) const;
  template <class T>
  T* Keep(const QWidget* page, int id, T* control);

  CMainApp& app_;
  EnvSheet sheet_;
  QTabWidget* tabs_;
  std::map<std::pair<const QWidget*, int>, QWidget*> controls_;
  bool trayChanged_ = false;
  bool wrote_ = false;
};

}  // namespace qor
