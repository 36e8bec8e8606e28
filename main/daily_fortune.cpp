/*
 * Picks a text by random number and, for a few texts, joins a second random word to it. Draw
 * supplies both numbers, and Compose does the joining from a table, so the same pair of numbers
 * gives the same sentence. DayText stands apart from the draw and only formats a date.
 */
#include "main/daily_fortune.h"
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace qor {
namespace {

// kCompletions refers to these texts by position, so one inserted or moved here shifts the indexes
// there.
const char* const kTexts[DailyFortune::kTextCount] = {
    "今日のラッキーカラーは",
    "い色に気をつけよう",
    "今日は%sい色の小物を身に付けよう",
    "今日から貯金を始めよう",
    "初心にかえって頑張ろう",
    "良い本に出会いそう本屋さんに行こう！",
    "カメラを持って散歩に行こう",
    "ラッキーアイテムは電話。何か良い知らせが来るかも",
    "ラッキーアイテムはカメラ。写真を撮ってみよう。",
    "ラッキーアイテムはフロッピー。思わぬデータが見つかるかも",
    "ラッキーアイテムは花。花を買って帰ろう",
    "ラッキーアイテムはえんぴつ，今日はエンピツを使ってみよう",
    "の方向に幸運の予感",
    "の方角に注意！",
    "の方から幸運が舞い込みそう",
    "絶好調！！ガンガンいきましょう",
    "ラッキーナンバーは",
    "バットナンバーは",
    "甘いものの食べ過ぎに注意",
    "ストレスに要注意。ビタミン補給を忘れずに！",
    "海外旅行の計画を立てるなら今！！",
    "週刊誌をチェック。おもしろい事が載ってるかも",
    "今日は麺類が幸運を呼んで来るかも",
    "懸賞に応募すると当たるかも",
    "買い物に行くと掘り出し物が見つかるかも",
    "金運絶好調！パチンコに行こう！",
    "車に気をつけて。ボンヤリしちゃだめだよ",
    "よろずバットデー。静かにしていましょう",
    "に注意！！",
    "にいい事があるかも",
    "チョット疲れぎみ？？今日は早めに帰ろうね",
    "忘れ物には気をつけよう",
    "思わぬ人から電話があるかも",
    "間違って必要なファイルを削除しないように注意してね",
    "お腹の調子に気をつけてね。",
    "いい夢を見るかも。今日は早めに寝よう！！",
    "何かいいアイディアが浮かぶかも",
    "パソコンをやめて街にくりだそう",
    "ライバル出現，気をぬかないで！",
    "たまには掃除をしよう",
    "パソコンばかりしないで映画でも観よう",
    "ビデオでも借りて観てみよう",
    "今日はモテモテの一日，笑顔を大切に！",
    "パソコン通信に思わぬ情報があるかも",
    "口は災いの元。気を付けてね",
};

const char* const kColours[] = {"赤", "青", "黄色", "黒", "白"};
const char* const kDirections[] = {"東", "南", "西", "北", "南東", "南西", "北西", "北東"};
const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
const char* const kHalfDays[] = {"午前", "午後"};

enum class Placement { kAfter, kBefore, kInside };

struct Completion {
  int text;
  Placement placement;
  const char* const* words;
  int wordCount;
};

// N is deduced from the word array, so a table that grows needs no count changed by hand.
template <size_t N>
constexpr Completion Complete(int text, Placement placement, const char* const (&words)[N]) {
  return {text, placement, words, static_cast<int>(N)};
}

// A text without a row here is returned as it stands. At most one row per text takes effect, since
// Compose returns at the first match.
const Completion kCompletions[] = {
    Complete(0, Placement::kAfter, kColours),     Complete(1, Placement::kBefore, kColours),
    Complete(2, Placement::kInside, kColours),    Complete(12, Placement::kBefore, kDirections),
    Complete(13, Placement::kBefore, kDirections), Complete(14, Placement::kBefore, kDirections),
    Complete(16, Placement::kAfter, kDigits),     Complete(17, Placement::kAfter, kDigits),
    Complete(28, Placement::kBefore, kHalfDays),  Complete(29, Placement::kBefore, kHalfDays),
};

}  // namespace

const char* DailyFortune::Text(int n) {
  return n >= 0 && n < kTextCount ? kTexts[n] : "";
}

// An n out of range matches no row and gives an empty string.
std::string DailyFortune::Compose(int n, int r) {
  const std::string text = Text(n);
  for (const Completion& c : kCompletions) {
    if (c.text != n) continue;
    // The remainder of a negative r is negative in C++, hence the second step: with 5 colours, r =
    // -3 gives -3, then 2, the third colour; r = 7 gives 2 as well.
    const std::string word = c.words[(r % c.wordCount + c.wordCount) % c.wordCount];
    switch (c.placement) {
      case Placement::kAfter:
        return text + word;
      case Placement::kBefore:
        return word + text;
      case Placement::kInside: {
        std::string out = text;
        // The mark is replaced as plain text, 2 being its length; the text is never used as a
        // printf format.
        const size_t at = out.find("%s");
        return at == std::string::npos ? out : out.replace(at, 2, word);
      }
    }
  }
  return text;
}

std::string DailyFortune::DayText(const std::tm& local) {
  char day[40];
  // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 is 124 and 2, and gives "240305".
  std::snprintf(day, sizeof day, "%02d%02d%02d", local.tm_year % 100, local.tm_mon + 1,
                local.tm_mday);
  return day;
}

std::string DailyFortune::Draw() {
  std::srand(static_cast<unsigned>(Clock::Now()));
  const int n = std::rand() % kTextCount;
  // When the clock still gives the same value, rand repeats its number, and text and word both
  // come from it: 91 gives text 91 % 45 = 1 and colour 91 % 5 = 1.
  std::srand(static_cast<unsigned>(Clock::Now()));
  return Compose(n, std::rand());
}

}  // namespace qor
