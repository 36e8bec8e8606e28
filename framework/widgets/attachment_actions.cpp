#include "framework/widgets/attachment_actions.h"

#include <QDesktopServices>
#include <QUrl>

#include "framework/attachment_list.h"
#include "framework/shared_file_copy.h"
#include "framework/widgets/qor_file_dialog.h"
#include "platform/paths.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

constexpr char kSaveCaption[] = "ＭＯＲＵＫＡ　メール添付ファイル複写";

}  // namespace

QString AttachmentSaveFilter(const std::string& extension) {
  const QString ext = QString::fromStdString(extension);
  // Only the label loses the dot; the pattern uses ext unchanged, so ".txt" gives "txt" and
  // "*.txt".
  const QString name = ext.startsWith('.') ? ext.mid(1) : ext;
  // "All" is every file, also one without a dot.
  return QStringLiteral("%1 (*%2);;All (*)").arg(name, ext);
}

void SaveAttachmentAs(const AttachmentList& list, int index, QWidget* parent) {
  // The copy's path is taken before the dialog: the window may load its list anew while the
  // dialog is open, and the index then names another entry or none.
  const std::string source = list.StoredCopyPath(index);
  if (source.empty()) return;
  const AttachmentRecord& entry = list.GetAt(index);
  CQorFileDialog dialog(parent, QString::fromUtf8(kSaveCaption),
                        AttachmentSaveFilter(StoredCopyExtension(entry.GetStoredPath())));
  dialog.selectFile(QString::fromStdString(LastPathComponent(entry.GetSourcePath())));
  const std::optional<std::string> path = dialog.ChooseToSave();
  if (path) CopySharedFile(source, *path);  // not reported
}

void OpenAttachment(const AttachmentList& list, int index) {
  const std::string path = list.StoredCopyPath(index);
  if (path.empty()) return;
  // fromLocalFile treats the text as a path, so a "#" or "%" in a file name is not taken for URL
  // syntax.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace qor
