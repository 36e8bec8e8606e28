#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "main/suite_commands.h"

// The twelve functions a launcher function entry can stand for, by function id.
namespace qor {

struct LauncherFunction {
  int16_t id;
  std::string_view title;
  int command;  // sent to the main window when the entry is clicked
};

inline constexpr std::array<LauncherFunction, 12> kLauncherFunctions = {{
    {0, "行先入力", kIdWhereaboutsEntry},
    {1, "受信簿", kIdReceivedList},
    {2, "送信簿", kIdSentList},
    {3, "掲示板", kIdBoard},
    {4, "チャット", kIdChat},
    {5, "メール", kIdMail},
    {6, "電話メモ", kIdTelMemo},
    {7, "メッセージ", kIdMessage},
    {8, "行先掲示板", kIdWhereaboutsBoard},
    {9, "メモ", kIdMemo},
    {10, "接続名一覧", kIdConnectionList},
    {11, "カレンダー", kIdCalendar},
}};

// The function of that id, or nullptr for an id outside the table.
const LauncherFunction* FindLauncherFunction(int id);

}  // namespace qor
