#pragma once

#include <cstdint>

// Window message numbers and show values as the suite's programs know them. Messages travel
// between frames through the window registry (platform/window_registry.h).
namespace qor {

// Positive 32-bit number naming a registered top-level frame; 0 names none.
using WindowHandle = std::uint32_t;

inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_USER = 0x0400;

// WM_SYSCOMMAND's command is wParam with its low four bits masked off.
inline constexpr std::int64_t kSysCommandMask = 0xFFF0;
inline constexpr std::int64_t SC_MINIMIZE = 0xF020;
inline constexpr std::int64_t SC_CLOSE = 0xF060;

// The suite's notifications (posted with wParam 0 and lParam 0).
inline constexpr std::uint32_t WM_REALIZE_PALETTE = WM_USER;
inline constexpr std::uint32_t WM_READ_MESSAGE = WM_USER + 1;
inline constexpr std::uint32_t WM_RELOAD_RECEIVED = WM_USER + 2;
inline constexpr std::uint32_t WM_RELOAD_SCHEDULES = WM_USER + 3;
inline constexpr std::uint32_t WM_RELOAD_SENT = WM_USER + 4;
inline constexpr std::uint32_t WM_RELOAD_SETTINGS = WM_USER + 5;
inline constexpr std::uint32_t WM_RELOAD_WHEREABOUTS = WM_USER + 6;
inline constexpr std::uint32_t WM_RELOAD_POST = WM_USER + 7;
inline constexpr std::uint32_t WM_BUILD_TRAY_MENU = WM_USER + 99;
inline constexpr std::uint32_t WM_TRAY_NOTIFY = WM_USER + 100;

// Show values a starter hands to the program it starts (environment variable QOR_SHOW).
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;

}  // namespace qor
