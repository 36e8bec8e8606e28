#include "framework/widgets/attachment_actions.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "framework/attachment_list.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qor {
namespace {

constexpr char kSaveCaption[] = "ＭＯＲＵＫＡ　メール添付ファイル複写";

}  // namespace

QString AttachmentSaveFilter(const std::string& extension) {
  const QString ext = QString::fromStdString(extension);
  const QString name = ext.startsWith('.') ? ext.mid(1) : ext;
  return QStringLiteral("%1 (*%2);;All (*.*)").arg(name, ext);
}

void SaveAttachmentAs(const AttachmentList& list, int index, QWidget* parent) {
  if (list.StoredCopyPath(index).empty()) return;
  const AttachmentRecord& entry = list.GetAt(index);
  const QString chosen = QFileDialog::getSaveFileName(
      parent, QString::fromUtf8(kSaveCaption),
      QString::fromStdString(LastPathComponent(entry.GetSourcePath())),
      AttachmentSaveFilter(ExtensionOf(entry.GetStoredPath())));
  LogModalDialog(kSaveCaption, chosen.isEmpty() ? "Cancel" : "OK");
  if (!chosen.isEmpty()) list.CopyStoredCopyTo(index, chosen.toStdString());
}

void OpenAttachment(const AttachmentList& list, int index) {
  const std::string path = list.StoredCopyPath(index);
  if (path.empty()) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace qor
