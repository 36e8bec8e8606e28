#pragma once

// The suite's own window messages (posted without parameters).
namespace qor {

inline constexpr unsigned kWmUser = 0x0400;
inline constexpr unsigned kWmReadMessage = kWmUser + 1;
inline constexpr unsigned kWmReloadReceived = kWmUser + 2;
inline constexpr unsigned kWmReloadSchedules = kWmUser + 3;
inline constexpr unsigned kWmReloadSent = kWmUser + 4;
inline constexpr unsigned kWmReloadSettings = kWmUser + 5;
inline constexpr unsigned kWmReloadWhereabouts = kWmUser + 6;
inline constexpr unsigned kWmReloadPost = kWmUser + 7;

}  // namespace qor
