#pragma once

#include <QImage>

namespace qor {

// The suite's icon 128 (with the mail mark: 129), drawn at size × size pixels: the frames and
// the tray show it, the build writes it for the desktop entries.
QImage ProgramIconImage(int size, bool mailMark = false);

}  // namespace qor
