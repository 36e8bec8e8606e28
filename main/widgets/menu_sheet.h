#pragma once

#include <QDialog>

class QTabWidget;

// The menu sheet "ＭＯＲＵＫＡ　メニュー設定": pages 機能 and プログラム on the document's
// entries. Each change reaches the launcher and its menus at once; OK writes the launcher
// files, Cancel writes nothing and leaves the changes in memory.
namespace qor {

class CMenuMainPage;
class CMenuProgPage;
class CQorMainDoc;

class CMenuSheet : public QDialog {
  Q_OBJECT

 public:
  explicit CMenuSheet(CQorMainDoc& document, QWidget* parent = nullptr);

  CMenuMainPage* MainPage() const { return mainPage_; }
  CMenuProgPage* ProgPage() const { return progPage_; }
  QTabWidget* Pages() const { return pages_; }

  // Saves both files; a failed write is told and keeps the sheet open.
  void accept() override;

 private:
  CQorMainDoc& document_;
  QTabWidget* pages_;
  CMenuMainPage* mainPage_;
  CMenuProgPage* progPage_;
};

}  // namespace qor
