#pragma once

#include <span>

#include "main/env_setting.h"

// The eight pages of the settings sheet "ＭＯＲＵＫＡ　環境設定", in sheet order, each with
// its controls in the order OK writes their keys.
namespace qor {

enum class EnvPageId { kMain, kTimer, kSound, kDest, kCale, kMail, kPersonal, kExec };

struct EnvPage {
  EnvPageId id;
  const char* caption;
  int dialogId;
  const char* section;
  const char* heading;  // nullptr: none
  std::span<const EnvSetting> settings;
};

std::span<const EnvPage> EnvPages();

// The sheet from the menu has every page; the one of the first run lacks 同時起動.
inline constexpr int kEnvPageCount = 8;
inline constexpr int kFirstRunPageCount = 7;

// The controls of page 全般 that are not keys of the table.
inline constexpr int kUserNameLabel = 1006;
inline constexpr int kNetDirLabel = 1111;
inline constexpr int kAutoLoginCheck = 1004;
inline constexpr int kTrayIconCheck = 1255;

}  // namespace qor
