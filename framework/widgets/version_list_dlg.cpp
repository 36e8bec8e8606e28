/*
 * Builds the about box in code and fills it from the version data of the program files. The
 * constructor makes and lays out the widgets, then calls OnInitDialog, which reads the running
 * program's own file and lists the suite programs of the same folder. The program's role decides
 * both the control ids and the caption. RunModal only shows what the constructor has already
 * prepared.
 */
#include "framework/widgets/version_list_dlg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/file_version_info.h"
#include "framework/version_list.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/program_icon.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

struct Column {
  const char* heading;
  int width;
};
// In column order: the cells 0, 1 and 2 set in OnInitDialog have to match it, and the count of 3
// used in the constructor has to follow a change here.
constexpr Column kColumns[] = {{"ファイル", 90}, {"機能", 180}, {"バージョン", 70}};

// Control ids of the title, copyright and list (the main program's copy has its own).
struct ControlIds {
  int title, copyright, list;
};
constexpr ControlIds kChildControls = {1024, 1025, 1026};
constexpr ControlIds kMainControls = {1077, 1076, 1075};

}  // namespace

// Only a reference to program is kept, and Caption and OnInitDialog read through it, so the
// ProgramInfo must outlive the dialog. An empty ownPath stands for the running executable.
CVersionListDlg::CVersionListDlg(const qor::ProgramInfo& program, QWidget* parent, QString ownPath)
    : QDialog(parent),
      program_(program),
      ownPath_(ownPath.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(ownPath)),
      title_(PlainLabel(Utf8(program.title), this)),
      copyright_(PlainLabel(QString(), this)),
      list_(new QTreeWidget(this)) {
  const ControlIds& ids = program.role == qor::ProgramRole::kMain ? kMainControls : kChildControls;
  setObjectName(QStringLiteral("100"));
  setWindowTitle(Caption());
  title_->setObjectName(QString::number(ids.title));
  copyright_->setObjectName(QString::number(ids.copyright));
  list_->setObjectName(QString::number(ids.list));
  list_->setRootIsDecorated(false);
  list_->setSortingEnabled(false);
  list_->setColumnCount(3);
  QStringList headings;
  for (const Column& c : kColumns) headings << QString::fromUtf8(c.heading);
  list_->setHeaderLabels(headings);
  for (int i = 0; i < 3; ++i) list_->setColumnWidth(i, kColumns[i].width);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("128"));
  icon->setPixmap(QPixmap::fromImage(ProgramIconImage(32)));
  auto* buttons = new QVBoxLayout;
  AddDialogButtons(this, buttons, DialogButtons::kOk);
  buttons->addStretch();

  auto* layout = new QGridLayout(this);
  // The icon and the buttons span the two text rows at either side, and the list takes all three
  // columns below them.
  layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(title_, 0, 1);
  layout->addWidget(copyright_, 1, 1);
  layout->addLayout(buttons, 0, 2, 2, 1);
  layout->addWidget(list_, 2, 0, 1, 3);
  resize(420, 300);
  // Last, because it writes into the labels and the list made above.
  OnInitDialog();
}

QString CVersionListDlg::Caption() const {
  if (program_.role == qor::ProgramRole::kMain) {
    return Utf8(qor::kProductName) + Utf8(qor::kIdeographicSpace) + QStringLiteral("バージョン情報");
  }
  return Utf8(program_.description) + Utf8(qor::kIdeographicSpace) + QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報");
}

bool CVersionListDlg::OnInitDialog() {
  CFileVersionInfo own;
  if (!own.Load(ownPath_.toStdString())) return true;
  copyright_->setText(QString::fromStdString(own.GetLegalCopyright()));
  title_->setText(Utf8(program_.title) + QStringLiteral(" Ver ") +
                  QString::fromStdString(own.GetFileVersion()));
  const std::string folder = QFileInfo(ownPath_).absolutePath().toStdString();
  for (const qor::VersionListRow& row : qor::ListSuitePrograms(folder)) {
    // Giving the list as parent appends the row and hands its ownership to the list.
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::fromStdString(row.fileName));
    item->setText(1, QString::fromStdString(row.description));
    item->setText(2, QString::fromStdString(row.version));
  }
  return true;
}

int CVersionListDlg::RunModal() { return qor::ExecModalDialog(*this); }

}  // namespace qor
