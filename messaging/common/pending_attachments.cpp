#include "messaging/common/pending_attachments.h"

namespace qor {

void PendingAttachments::Add(const std::string& sourcePath, const std::string& title) {
  AttachmentRecord attachment;
  attachment.sourcePath = sourcePath;
  attachment.title = title;
  Add(attachment);
}

void PendingAttachments::Add(const AttachmentRecord& kept) {
  AttachmentRecord attachment;
  attachment.sourcePath = kept.sourcePath;
  attachment.title = kept.title;
  attachment.keptCopy = kept.keptCopy;
  attachments_.push_back(attachment);
}

bool PendingAttachments::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  // Later attachments move down by one, so indexes held from before the removal no longer match.
  attachments_.erase(attachments_.begin() + index);
  return true;
}

void PendingAttachments::ToggleAttachmentDisplay() {
  display_ = display_ == AttachmentDisplay::kTitles ? AttachmentDisplay::kPaths
                                                    : AttachmentDisplay::kTitles;
}

std::string PendingAttachments::Line(int index) const {
  // at() throws for a bad index; a negative one becomes a huge size_t and throws too.
  const AttachmentRecord& attachment = attachments_.at(static_cast<size_t>(index));
  return display_ == AttachmentDisplay::kTitles ? attachment.GetDisplayName()
                                                : attachment.sourcePath;
}

std::vector<std::string> PendingAttachments::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < Count(); ++i) lines.push_back(Line(i));
  return lines;
}

}  // namespace qor
