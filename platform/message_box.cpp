/*
 * Answers message boxes from a script file, an installed presenter or the first button, and logs
 * each outcome as one JSON line. ShowMessage is the centre: the other overload and ShowAppMessage
 * only build a request for it. Two constant tables tie the enum values to their names and button
 * orders. The presenter, the title and the reading position in the script live in one process-wide
 * State. The environment variables are read on each call, so a change to them takes effect with
 * the next box.
 */
#include "platform/message_box.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string_view>

namespace qor {
namespace {

struct AnswerName {
  MessageAnswer answer;
  const char* name;
};
constexpr AnswerName kAnswerNames[] = {
    {MessageAnswer::kOk, "OK"},   {MessageAnswer::kCancel, "Cancel"}, {MessageAnswer::kYes, "Yes"},
    {MessageAnswer::kNo, "No"},   {MessageAnswer::kRetry, "Retry"},
};

// The order of answers matters: ShowMessage takes the first one as the default, so an empty list
// would break its front() call.
struct ButtonSet {
  MessageButtons buttons;
  const char* name;
  std::vector<MessageAnswer> answers;
};
const ButtonSet kButtonSets[] = {
    {MessageButtons::kOk, "OK", {MessageAnswer::kOk}},
    {MessageButtons::kOkCancel, "OKCancel", {MessageAnswer::kOk, MessageAnswer::kCancel}},
    {MessageButtons::kYesNo, "YesNo", {MessageAnswer::kYes, MessageAnswer::kNo}},
    {MessageButtons::kYesNoCancel, "YesNoCancel",
     {MessageAnswer::kYes, MessageAnswer::kNo, MessageAnswer::kCancel}},
    {MessageButtons::kRetryCancel, "RetryCancel", {MessageAnswer::kRetry, MessageAnswer::kCancel}},
};

const ButtonSet& SetOf(MessageButtons buttons) {
  for (const ButtonSet& set : kButtonSets) {
    if (set.buttons == buttons) return set;
  }
  // A value outside the enum falls back to the plain OK set, so callers always get at least one
  // button.
  return kButtonSets[0];
}

struct State {
  std::mutex mutex;
  MessagePresenter presenter;
  std::string title;
  // Kept beside the offset because a position is meaningless in another file; a changed path
  // starts again at 0.
  std::string answersPath;  // the file that offset belongs to
  std::streamoff offset = 0;
};

// Built on first use, so a setter called during static initialization elsewhere still finds a
// constructed State.
State& GlobalState() {
  static State state;
  return state;
}

// A variable set to an empty string counts as unset, and nullptr then stands for "not scripted".
const char* AnswersPath() {
  const char* path = std::getenv("QOR_UI_ANSWERS");
  return path && *path ? path : nullptr;
}

// Returns a view into text, which must outlive it. Including "\r" lets a script with CR LF line
// ends work: "Yes\r" becomes "Yes".
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Length of the valid UTF-8 sequence at text[i], or 0 when the byte does not start one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  // The bytes are compared as unsigned, since plain char may be signed and 0xE3 would then be
  // negative. The caller must pass i below text.size().
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // Only the second byte has a narrower range for some leads: after E0 and F0 it excludes overlong
  // forms, after ED the surrogates, and after F4 values above U+10FFFF. Leads C0 and C1 could only
  // begin overlong forms and are refused outright.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Checked before any continuation byte is read, so a sequence cut off by the end of the text is
  // invalid rather than read past it.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else if (size_t length = Utf8SequenceLength(text, i); length == 0) {
          // Only one byte is skipped after this, so each stray byte gets its own replacement: a
          // text ending in the cut sequence E3 81 logs two.
          out += "\\ufffd";
        } else {
          out.append(text.substr(i, length));
          i += length;
          // Skips the ++i below, as i already stands behind the whole sequence.
          continue;
        }
    }
    ++i;
  }
  out += '"';
}

void AppendUiLog(const std::string& caption, const std::string& text, const char* buttons,
                 const std::string& answer) {
  const char* path = std::getenv("QOR_UI_LOG");
  if (!path || !*path) return;
  std::string line = "{\"caption\":";
  AppendJsonString(line, caption);
  line += ",\"text\":";
  AppendJsonString(line, text);
  line += ",\"buttons\":";
  AppendJsonString(line, buttons);
  line += ",\"answer\":";
  AppendJsonString(line, answer);
  line += "}\n";
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;  // a test log that cannot be written changes no answer
  // One write keeps each line whole between processes appending to the same log.
  const char* data = line.data();
  size_t left = line.size();
  // Usually one pass; the loop resumes after a signal or a partial write, and gives up silently on
  // other errors.
  while (left > 0) {
    ssize_t written = write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    data += written;
    left -= static_cast<size_t>(written);
  }
  close(fd);
}

std::optional<MessageAnswer> AnswerFromWord(std::string_view word) {
  for (const AnswerName& entry : kAnswerNames) {
    // The lengths are compared first because word is not NUL-terminated and a mere prefix must not
    // match: "Y" is not "Yes".
    if (word.size() == std::char_traits<char>::length(entry.name) &&
        strncasecmp(word.data(), entry.name, word.size()) == 0) {
      return entry.answer;
    }
  }
  return std::nullopt;
}

}  // namespace

// Replaces the earlier presenter; an empty function removes it, and boxes then take their first
// button.
void SetMessagePresenter(MessagePresenter presenter) {
  State& state = GlobalState();
  std::lock_guard lock(state.mutex);
  state.presenter = std::move(presenter);
}

void SetApplicationTitle(const std::string& title) {
  State& state = GlobalState();
  std::lock_guard lock(state.mutex);
  state.title = title;
}

const std::string& ApplicationTitle() { return GlobalState().title; }

const std::vector<MessageAnswer>& AnswersOf(MessageButtons buttons) {
  return SetOf(buttons).answers;
}

const char* MessageAnswerName(MessageAnswer answer) {
  for (const AnswerName& entry : kAnswerNames) {
    if (entry.answer == answer) return entry.name;
  }
  return "OK";
}

const char* MessageButtonsName(MessageButtons buttons) { return SetOf(buttons).name; }

bool AnswersAreScripted() { return AnswersPath() != nullptr; }

// The lock is held across the whole read, so two threads asking at once get successive answers and
// not the same line.
std::optional<MessageAnswer> TakeScriptedAnswer() {
  const char* path = AnswersPath();
  if (!path) return std::nullopt;
  State& state = GlobalState();
  std::lock_guard lock(state.mutex);
  if (state.answersPath != path) {
    state.answersPath = path;
    state.offset = 0;
  }
  // Read anew each time, so a test may append answers while the program runs.
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.seekg(state.offset)) return std::nullopt;
  std::string line;
  while (std::getline(in, line)) {
    // A last line without "\n" leaves the stream at its end, where tellg() would return -1, so the
    // offset advances by the line's length instead. With "OK\nNo" the first call leaves offset 3
    // and the second 3 + 2 = 5.
    if (in.eof()) {
      state.offset += static_cast<std::streamoff>(line.size());
    } else {
      state.offset = in.tellg();
    }
    std::string_view word = Trimmed(line);
    // The offset has already moved past this line, so an unknown word is used up and the next call
    // goes on behind it.
    if (!word.empty()) return AnswerFromWord(word);
  }
  return std::nullopt;
}

void ResetScriptedAnswers() {
  State& state = GlobalState();
  std::lock_guard lock(state.mutex);
  state.answersPath.clear();
  state.offset = 0;
}

MessageAnswer ShowMessage(const MessageRequest& request) {
  const MessageRequest& shown = request;
  const std::vector<MessageAnswer>& buttons = AnswersOf(shown.buttons);
  MessageAnswer answer = buttons.front();
  if (AnswersAreScripted()) {
    std::optional<MessageAnswer> scripted = TakeScriptedAnswer();
    for (MessageAnswer offered : buttons) {
      // An empty optional equals no button, and an answer this box does not offer matches none, so
      // in both cases the first button stays.
      if (scripted == offered) answer = offered;
    }
  } else {
    MessagePresenter presenter;
    {
      State& state = GlobalState();
      std::lock_guard lock(state.mutex);
      // Copied out so that the presenter runs without the lock. It may stay open for long or raise
      // another box, which would deadlock on this non-recursive mutex.
      presenter = state.presenter;
    }
    if (presenter) answer = presenter(shown);
  }
  // Logged only once the answer is known, so a box raised from inside the presenter appears in the
  // log before the one around it.
  AppendUiLog(shown.caption, shown.text, MessageButtonsName(shown.buttons),
              MessageAnswerName(answer));
  return answer;
}

MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                          MessageButtons buttons, MessageIcon icon) {
  return ShowMessage(MessageRequest{caption, text, buttons, icon});
}

MessageAnswer ShowAppMessage(const std::string& text, MessageButtons buttons, MessageIcon icon) {
  return ShowMessage(MessageRequest{ApplicationTitle(), text, buttons, icon});
}

void LogModalDialog(const std::string& caption, const std::string& answer) {
  AppendUiLog(caption, "", "dialog", answer);
}

}  // namespace qor
