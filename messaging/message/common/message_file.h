#pragma once

#include <optional>
#include <string>
#include <string_view>

// The waiting instant message "message.qor" of a user folder: one CP932 text, every byte
// shifted, no header and no terminating zero. It exists only while a message waits: a sender
// creates it whole when none is there, the reader takes it whole and removes it.
namespace qor {

class MessageFile {
 public:
  // The message file of a user folder ("" when the folder is "").
  static std::string PathIn(const std::string& userFolder);

  // "%02d時%02d分 %s様からメッセージです" CR LF, the message, CR LF. The message's line ends
  // ("\n" or CR LF) are stored as CR LF.
  static std::string FormatText(int hour, int minute, const std::string& senderName,
                                const std::string& message);

  // The bytes on disk of a text; nullopt when the text has no CP932 form.
  static std::optional<std::string> Encode(const std::string& text);
  // The CP932 text of bytes on disk, CR LF kept; it ends at a zero byte, as a view shows it.
  static std::string PlainBytes(std::string_view bytes);

  // The sender's display name in the header line (the first line) of a decoded text: the
  // text after the first blank, without the fixed "様からメッセージです" at its end (or,
  // in a header of another form, cut before its first "様").
  static std::string SenderName(std::string_view text);

  enum class CreateResult {
    kCreated,
    kWaiting,  // a message file exists: the recipient has not read the last one yet
    kFailed,   // could not be created or written; nothing is left behind
  };

  // Creates the file at path holding bytes, only when no file of that name exists
  // (exclusive create, never replacing one that another sender made meanwhile). *error
  // gets the code of a failure.
  static CreateResult Create(const std::string& path, const std::string& bytes,
                             int* error = nullptr);

  struct Taken {
    bool found = false;    // a message file was there
    bool deleted = false;  // it is gone now
    std::string bytes;     // its bytes as stored (empty for an empty file)
  };

  // Takes the waiting file: moves it aside under a name of its own (so that a sender that
  // is still writing finishes first and nothing written after the read is lost), reads it
  // whole and deletes it. Where it cannot be moved it is read in place and deleted.
  static Taken Take(const std::string& path);
};

}  // namespace qor
