
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/qor_frame.h"

namespace qor {

void SetFrameMenuBar(CQorFrame& frame, std::span<const FrameMenuLine> lines) {
  QMenuBar* bar = frame.menuBar();
  // The menus the bar held stay with their owners; only the bar lets go of them.
  bar->clear();
  QMenu* menu = nullptr;
  for (const FrameMenuLine& line : lines) {
    if (line.id == kMenuTitle) {
      menu = bar->addMenu(QString::fromUtf8(line.title));
    } else if (!menu) {
      continue;
    } else if (line.id == kMenuSeparator) {
      menu->addSeparator();
    } else if (QAction* command = frame.Action(line.id)) {
      menu->addAction(command);
    }
  }
}

}  // namespace qor
