#include "main/env_pages.h"

#include <string>

#include "main/main_app.h"

namespace qor {
namespace {

using K = SettingKind;
using F = SettingsFile;
using W = WriteRule;

std::string ToText(int value) { return std::to_string(value); }
std::string ToText(bool value) { return value ? "1" : "0"; }
std::string ToText(const std::string& value) { return value; }
void FromText(const std::string& text, int& value) { value = std::atoi(text.c_str()); }
void FromText(const std::string& text, bool& value) { value = std::atoi(text.c_str()) != 0; }
void FromText(const std::string& text, std::string& value) { value = text; }

template <auto Member>
constexpr MemoryField kField = {
    [](const CMainApp& app) { return ToText(app.*Member); },
    [](CMainApp& app, const std::string& text) { FromText(text, app.*Member); },
};

constexpr EnvSetting kMainPage[] = {
    {.id = 1148, .caption = "タイトル", .key = "Title", .defaultValue = "", .kind = K::kText,
     .memory = &kField<&CMainApp::title>, .limit = 20},
    {.id = 1113, .caption = "常に手前に表示する", .key = "WindowPos", .rule = W::kWhenChanged,
     .memory = &kField<&CMainApp::windowPos>},
    {.id = 1137, .caption = "ﾒｰﾙをﾎﾟｯﾌﾟｱｯﾌﾟで通知する", .key = "MailPopup", .rule = W::kWhenChanged,
     .memory = &kField<&CMainApp::mailPopup>},
    {.id = 1001, .caption = "送信時に確認する", .key = "MailSend"},
    {.id = 1002, .caption = "起動時にﾊﾟｽﾜｰﾄﾞを入力する", .key = "LoginCheck"},
    {.id = 1250, .caption = "起動時に掲示板をﾁｪｯｸする", .key = "BbsCheck", .defaultValue = "1"},
    {.id = 1003, .caption = "二重起動を禁止する", .key = "ExecCheck", .file = F::kMachine},
    {.id = kAutoLoginCheck, .caption = "自動ログインする", .key = "AutoLogin", .file = F::kMachine,
     .rule = W::kWhenChanged, .memory = &kField<&CMainApp::autoLogin>},
    {.id = kUserNameLabel, .caption = "", .key = "NameNumber", .kind = K::kUserNumber,
     .file = F::kMachine, .buttonId = 1007},
    {.id = 1231, .caption = "占いをする", .key = "Fortune"},
    {.id = 1251, .caption = "画面から起動後に最小化する", .key = "Minimize", .rule = W::kWhenChanged,
     .memory = &kField<&CMainApp::minimize>},
    {.id = 1072, .caption = "本文が無い時に警告する", .key = "AddCheck", .defaultValue = "1"},
    {.id = kTrayIconCheck, .caption = "最小化時システムトレーに格納する", .key = "TrayIcon",
     .rule = W::kWhenChanged, .memory = &kField<&CMainApp::trayIcon>},
    {.id = 1253, .caption = "終了時に行先を帰宅にする", .key = "EndReturn"},
    {.id = 1149, .caption = "", .key = "EndText", .defaultValue = "帰宅", .kind = K::kText, .limit = 40,
     .beside = 1253},
    {.id = 1254, .caption = "起動時に行先を在席にする", .key = "StartBord", .defaultValue = "1"},
    {.id = 1256, .caption = "最小化で起動する", .key = "StartIcon"},
    {.id = 1150, .caption = "", .key = "StartText", .defaultValue = "在席", .kind = K::kText, .limit = 40,
     .beside = 1254},
    {.id = 1117, .caption = "親展を赤で表示する", .key = "ConfidentialColor"},
    {.id = kNetDirLabel, .caption = "ﾈｯﾄﾜｰｸﾃﾞｨﾚｸﾄﾘ", .key = nullptr, .kind = K::kText},
};

constexpr EnvSetting kTimerPage[] = {
    {.id = 1073, .caption = "メールチェック", .key = "MailCheckSec", .defaultValue = "20",
     .kind = K::kPeriod, .rule = W::kWhenChanged, .memory = &kField<&CMainApp::mailCheckSec>, .limit = 4, .suffix = "秒"},
    {.id = 1082, .caption = "掲示板チェック", .key = "BbsCheckSec", .defaultValue = "360",
     .kind = K::kPeriod, .rule = W::kWhenChanged, .memory = &kField<&CMainApp::bbsCheckSec>, .limit = 4, .suffix = "秒"},
    {.id = 1076, .caption = "メッセージチェック", .key = "MsgCheckSec", .defaultValue = "1",
     .kind = K::kPeriod, .rule = W::kWhenChanged, .memory = &kField<&CMainApp::msgCheckSec>, .limit = 4, .suffix = "秒"},
    {.id = 1079, .caption = "チャットチェック", .key = "ChatCheckSec", .defaultValue = "1",
     .kind = K::kPeriod, .rule = W::kWhenChanged, .memory = &kField<&CMainApp::chatCheckSec>, .limit = 4, .suffix = "秒"},
    {.id = 1083, .caption = "行先掲示板自動更新", .key = "BordAutoUpdateSec", .defaultValue = "0",
     .kind = K::kPeriod, .limit = 4, .suffix = "秒"},
};

// One row of page 音声: its switch and its file.
#define QOR_WAVE_ROW(check, text, name, edit, play, browse)                                     \
  {.id = check, .caption = text, .key = name "Wave"},                                          \
  {.id = edit, .caption = "", .key = name "WaveFile", .defaultValue = "", .kind = K::kWave,    \
   .limit = 255, .buttonId = browse, .playId = play,                                           \
   .browseTitle = "ＭＯＲＵＫＡ　" text "ファイル選択"}

constexpr EnvSetting kSoundPage[] = {
    QOR_WAVE_ROW(1109, "メール受信時に鳴らす", "Mail", 1247, 188, 184),
    QOR_WAVE_ROW(1110, "行先入力時に鳴らす", "Dest", 1248, 1090, 1088),
    QOR_WAVE_ROW(1257, "在席時に鳴らす", "Return", 1258, 1259, 1260),
    QOR_WAVE_ROW(1261, "予定アラーム時に鳴らす", "Alarm", 1262, 1263, 1264),
    QOR_WAVE_ROW(1111, "メッセージ受信時に鳴らす", "Msg", 1249, 189, 185),
};
#undef QOR_WAVE_ROW

constexpr EnvSetting kDestPage[] = {
    {.id = 1292, .caption = "在席の色", .key = "StartColor", .defaultValue = "255", .kind = K::kColour,
     .buttonId = 1290},
    {.id = 1293, .caption = "帰宅の色", .key = "EndColor", .defaultValue = "16711680", .kind = K::kColour,
     .buttonId = 1291},
    {.id = 1295, .caption = "00時 00分は空白にする", .key = "ZeroSpace"},
};

constexpr const char* kWeekdays[] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
constexpr const char* kWeekdayValues[] = {"0", "1", "2", "3", "4", "5", "6"};
constexpr const char* kTimeUnits[] = {"６０分", "３０分", "２０分", "１５分", "１２分", "１０分",
                                      "６分",   "５分",   "４分",   "３分",   "２分",   "１分"};
constexpr const char* kTimeUnitMinutes[] = {"60", "30", "20", "15", "12", "10", "6", "5", "4", "3", "2", "1"};

constexpr EnvSetting Colour(int sample, const char* caption, const char* key, const char* value, int browse) {
  return {.id = sample, .caption = caption, .key = key, .defaultValue = value, .kind = K::kColour,
          .buttonId = browse};
}

constexpr EnvSetting kCalePage[] = {
    {.id = 1061, .caption = "１日の時間単位", .key = "TimeSpan", .defaultValue = "30", .kind = K::kChoice,
     .choices = kTimeUnits, .stored = kTimeUnitMinutes},
    {.id = 1059, .caption = "先頭の曜日", .key = "Start", .kind = K::kChoice, .choices = kWeekdays,
     .stored = kWeekdayValues},
    // One sentence: 選択日付の [Before] 日前から [After] 日後まで表示.
    {.id = 1288, .caption = "", .key = "After", .defaultValue = "7", .kind = K::kNumber, .beside = 1287,
     .suffix = "日後まで表示"},
    {.id = 1287, .caption = "選択日付の", .key = "Before", .kind = K::kNumber, .suffix = "日前から"},
    Colour(1276, "日曜日の色", "SundayColor", "255", 1265),
    Colour(1277, "月曜日の色", "MondayColor", "0", 1266),
    Colour(1278, "火曜日の色", "TuesdayColor", "0", 1267),
    Colour(1279, "水曜日の色", "WednesdayColor", "0", 1268),
    Colour(1280, "木曜日の色", "ThursdayColor", "0", 1269),
    Colour(1281, "金曜日の色", "FridayColor", "0", 1270),
    Colour(1282, "土曜日の色", "SaturdayColor", "16711680", 1271),
    Colour(1283, "休日の色", "HolidayColor", "255", 1272),
    Colour(1284, "背景の色", "BkColor", "16777215", 1273),
    Colour(1285, "選択の色", "SelectColor", "65535", 1274),
    Colour(1286, "線の色", "LineColor", "12632256", 1275),
};

constexpr EnvSetting kMailPage[] = {
    {.id = 1052, .caption = "", .key = "MailCR", .kind = K::kText, .limit = 3,
     .suffix = "文字で自動改行する（０にすると自動改行しません）"},
    {.id = 1289, .caption = "送信時に終了しない", .key = "SendEnd"},
};

constexpr EnvSetting kPersonalPage[] = {
    {.id = 1055, .caption = "誕生日", .key = "BirthDay", .kind = K::kBirthday, .limit = 4,
     .partIds = {1053, 1054}, .partLimits = {2, 2}},
};

constexpr EnvSetting kExecPage[] = {
    {.id = 1228, .caption = "行先掲示板", .key = "Bord"},
    {.id = 1234, .caption = "カレンダー", .key = "Cale"},
    {.id = 1229, .caption = "メモ", .key = "Memo"},
    {.id = 1235, .caption = "電話メモ", .key = "Tel"},
};

constexpr EnvPage kPages[] = {
    {EnvPageId::kMain, "全般", 136, "Environment", nullptr, kMainPage},
    {EnvPageId::kTimer, "タイマ", 137, "Environment", "０秒にするとチェックしません", kTimerPage},
    {EnvPageId::kSound, "音声", 138, "Wave", nullptr, kSoundPage},
    {EnvPageId::kDest, "行先", 140, "Bord", nullptr, kDestPage},
    {EnvPageId::kCale, "ｶﾚﾝﾀﾞｰ", 163, "Calendar", nullptr, kCalePage},
    {EnvPageId::kMail, "メール", 169, "Mail", nullptr, kMailPage},
    {EnvPageId::kPersonal, "個人", 170, "Personal", nullptr, kPersonalPage},
    {EnvPageId::kExec, "同時起動", 171, "Autoexec",
     "ＭＯＲＵＫＡ起動時に同時に起動したい機能を指定してください。", kExecPage},
};
static_assert(std::size(kPages) == kEnvPageCount);

}  // namespace

std::span<const EnvPage> EnvPages() { return kPages; }

}  // namespace qor
