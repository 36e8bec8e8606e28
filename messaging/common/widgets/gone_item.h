#pragma once

class QWidget;

namespace qor {

// A viewer of one item whose record was not found shows nothing of it, neither empty
// fields nor the files numbered 0: it says the item is gone (unless the list's format
// message already said why) and closes its frame once the caller has returned.
void CloseGoneItemViewer(QWidget* frame, bool listTold, const char* goneText);

}  // namespace qor
