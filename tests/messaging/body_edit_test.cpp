#include "messaging/common/body_edit.h"

#include <gtest/gtest.h>

#include "messaging/common/plain_body_edit.h"

namespace qor {
namespace {

TEST(BodyEditTest, QuoteSelectedLinesPutsAMarkBeforeEachLineTheSelectionTouches) {
  const struct {
    const char* text;
    int start, end;
    const char* quoted;
  } cases[] = {
      {"one\ntwo\nthree", 5, 5, "one\n>two\nthree"},        // caret in one line
      {"one\ntwo\nthree", 1, 9, ">one\n>two\n>three"},      // from the first to the third
      {"one\ntwo\nthree", 4, 8, "one\n>two\n>three"},       // an end at a line start counts
      {"one\ntwo\n", 0, 8, ">one\n>two\n>"},                // all, with the empty last line
      {"", 0, 0, ">"},
      {"了解\nはい", 2, 2, ">了解\nはい"},
  };
  for (const auto& c : cases) {
    PlainBodyEdit edit(c.text);
    edit.SetSel(c.start, c.end);
    QuoteSelectedLines(edit);
    EXPECT_EQ(edit.Text(), c.quoted) << c.text << " " << c.start << "-" << c.end;
  }
}

TEST(BodyEditTest, BreakLineAtColumnBreaksOnceTheCaretLineHoldsTheColumnInCp932Bytes) {
  const struct {
    const char* before;  // the text before the caret, as typed
    int column;
    const char* after;
  } cases[] = {
      {"123456789", 10, "123456789"},
      {"1234567890", 10, "1234567890\n"},  // the tenth character ends the line
      {"first line\n123456789", 10, "first line\n123456789"},
      {"first line\n1234567890", 10, "first line\n1234567890\n"},
      {"1234あいう", 10, "1234あいう\n"},    // 10 bytes
      {"12345678あ", 10, "12345678あ\n"},    // 10 bytes, the character stays whole
      {"123456789あ", 10, "123456789あ\n"},  // 11 bytes: after it, never inside
      {"1234567あ", 10, "1234567あ"},        // 9 bytes
      {"1234567890", 0, "1234567890"},       // off
      {"1234567890", -1, "1234567890"},
  };
  for (const auto& c : cases) {
    PlainBodyEdit edit(std::string(c.before) + "tail");
    const int caret = static_cast<int>(std::string(c.before).size());
    edit.SetSel(caret, caret);
    BreakLineAtColumn(edit, c.column);
    EXPECT_EQ(edit.Text(), std::string(c.after) + "tail") << c.before << " " << c.column;
  }
}

TEST(BodyEditTest, TypingPastTheColumnStartsEveryLineAnew) {
  PlainBodyEdit edit;
  for (char c : std::string("abcdefghijklmnopqrstuvwxy")) {
    edit.ReplaceSel(std::string(1, c));
    BreakLineAtColumn(edit, 10);
  }
  EXPECT_EQ(edit.Text(), "abcdefghij\nklmnopqrst\nuvwxy");
}

TEST(BodyEditTest, WithCrLfStoresEveryLineEndAsCrLfOnce) {
  EXPECT_EQ(WithCrLf("a\nb\n"), "a\r\nb\r\n");
  EXPECT_EQ(WithCrLf("a\r\nb"), "a\r\nb");
  EXPECT_EQ(WithCrLf("\n\n"), "\r\n\r\n");
  EXPECT_EQ(WithCrLf(""), "");
}

}  // namespace
}  // namespace qor
