#include "boards/chat/chat_settings.h"

#include "platform/profile_string.h"

namespace qor {

namespace {

// The chat keeps its pane widths in the calendar's section, as it always has.
constexpr char kPaneSection[] = "Cale";

}  // namespace

void ChatSettings::Load(const std::string& path) {
  checkSec = ReadProfileInt("Environment", "ChatCheckSec", 1, path);
  paneWidth = ReadProfileInt(kPaneSection, "cxCur", 200, path);
  paneMinimum = ReadProfileInt(kPaneSection, "cxMin", 0, path);
}

bool ChatSettings::SavePaneWidths(const std::string& path) const {
  const bool width = WriteProfileInt(kPaneSection, "cxCur", paneWidth, path);
  return WriteProfileInt(kPaneSection, "cxMin", paneMinimum, path) && width;
}

}  // namespace qor
