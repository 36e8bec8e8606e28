#pragma once

#include <span>

namespace qor {

class CQorFrame;

// One line of a program's menu bar: kMenuTitle starts a menu with that title, kMenuSeparator
// puts a separator into it, any other id puts the frame's command of that id into it.
struct FrameMenuLine {
  int id;
  const char* title = nullptr;
};
inline constexpr int kMenuTitle = -1;
inline constexpr int kMenuSeparator = 0;

// Replaces the frame's menu bar with the menus of the table, in its order; a command the
// frame lacks is left out.
void SetFrameMenuBar(CQorFrame& frame, std::span<const FrameMenuLine> lines);

}  // namespace qor
