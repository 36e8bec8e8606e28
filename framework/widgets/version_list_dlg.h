#pragma once

#include <QDialog>
#include <QString>

#include "framework/program_table.h"

class QLabel;
class QTreeWidget;

namespace qor {

// The about box: the program's title and version, the copyright line and every program of
// the suite found in the program folder with its function and version.
class CVersionListDlg : public QDialog {
  Q_OBJECT
 public:
  // ownPath: the running program's file; the list shows the files of its folder.
  CVersionListDlg(const qor::ProgramInfo& program, QWidget* parent = nullptr,
                  QString ownPath = QString());

  // Modal; the outcome goes to the UI log.
  int RunModal();

  QString Caption() const;
  QLabel* TitleText() const { return title_; }
  QLabel* CopyrightText() const { return copyright_; }
  QTreeWidget* VersionList() const { return list_; }

 private:
  bool OnInitDialog();

  const qor::ProgramInfo& program_;
  QString ownPath_;
  QLabel* title_;
  QLabel* copyright_;
  QTreeWidget* list_;
};

}  // namespace qor
