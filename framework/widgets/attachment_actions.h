#pragma once

#include <QString>
#include <string>

class QWidget;

namespace qor {

class AttachmentList;

// The Save As filter for a stored copy's extension (".txt" or ""):
// "txt (*.txt);;All (*)", or " (*);;All (*)" without an extension. SaveAttachmentAs passes
// the extension as a stored copy keeps it (StoredCopyExtension), whatever the list names.
QString AttachmentSaveFilter(const std::string& extension);

// Lets the user save a copy of entry index ("ＭＯＲＵＫＡ　メール添付ファイル複写"); the copy
// replaces an existing file, its outcome is not reported. A refused stored name does nothing.
void SaveAttachmentAs(const AttachmentList& list, int index, QWidget* parent = nullptr);

// Opens the stored copy of entry index with the desktop's program for it; unchecked.
void OpenAttachment(const AttachmentList& list, int index);

}  // namespace qor
