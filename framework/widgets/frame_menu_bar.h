#pragma once

#include <cstdint>

namespace qor {

// The menus a frame's menu bar can hold, each found again by its name (CQorFrame::FileMenu …).
enum class FrameMenu : uint8_t { kFile, kSend, kEdit, kView, kHelp };
inline constexpr int kFrameMenuCount = 5;

// One line of a program's menu bar (CQorFrame::BuildMenus): kMenuTitle starts the named menu
// with that title, kMenuSeparator puts a separator into it, any other id puts the frame's
// command of that id into it. Title lines are the five below.
struct FrameMenuLine {
  int id;
  const char* title = nullptr;
  FrameMenu menu = FrameMenu::kFile;
};
inline constexpr int kMenuTitle = -1;
inline constexpr int kMenuSeparator = 0;

inline constexpr FrameMenuLine kFileMenu{kMenuTitle, "ﾌｧｲﾙ(&F)", FrameMenu::kFile};
inline constexpr FrameMenuLine kSendMenu{kMenuTitle, "送信(&S)", FrameMenu::kSend};
inline constexpr FrameMenuLine kEditMenu{kMenuTitle, "編集(&E)", FrameMenu::kEdit};
inline constexpr FrameMenuLine kViewMenu{kMenuTitle, "表示(&V)", FrameMenu::kView};
inline constexpr FrameMenuLine kHelpMenu{kMenuTitle, "ﾍﾙﾌﾟ(&H)", FrameMenu::kHelp};

}  // namespace qor
