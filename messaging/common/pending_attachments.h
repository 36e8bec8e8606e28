#pragma once

#include <string>
#include <vector>

#include "framework/attachment_record.h"

namespace qor {

// What the attachment list box shows of each pending attachment.
enum class AttachmentDisplay {
  kTitles,  // the title, or the source path when the title is empty
  kPaths,   // the source path
};

// The attachments a form will send, in the order they were added, and the display mode of
// its list box: line i of the box always shows attachment i.
class PendingAttachments {
 public:
  explicit PendingAttachments(AttachmentDisplay display = AttachmentDisplay::kTitles)
      : display_(display) {}

  // Appends an attachment (flag 0, empty stored path).
  void Add(const std::string& sourcePath, const std::string& title);
  // Appends an attachment carried over from a stored list, with its kept copy.
  void Add(const AttachmentRecord& kept);
  // False when index names no attachment.
  bool Remove(int index);
  void Clear() { attachments_.clear(); }

  // Switches between titles and paths (切換).
  void ToggleAttachmentDisplay();
  AttachmentDisplay Display() const { return display_; }

  // The line of attachment index in the current mode, and all lines in order.
  std::string Line(int index) const;
  std::vector<std::string> Lines() const;

  const std::vector<AttachmentRecord>& Attachments() const { return attachments_; }
  int Count() const { return static_cast<int>(attachments_.size()); }
  bool IsEmpty() const { return attachments_.empty(); }

 private:
  AttachmentDisplay display_;
  std::vector<AttachmentRecord> attachments_;
};

}  // namespace qor
