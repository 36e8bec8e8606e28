#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>

#include "boards/chat/chat_settings.h"
#include "framework/widgets/qor_view.h"
#include "framework/widgets/view_font.h"

class QPagedPaintDevice;
class QPlainTextEdit;

namespace qor {

class CChatInputEdit;
class CQorChatDoc;
class CQorFrame;

// The left pane: the conversation as this participant read it, and the input field.
class CChatView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Control : int {
    kFormId = 101,
    kConversation = 1000,
    kInput = 1001,
    kIdSend = 1003,
    kIdLog = 32772,
    kIdViewFont = 32773,
  };
  static constexpr int kTimerId = 1;
  static constexpr int kTimerMs = 1000;
  // A field of more than kMaxLines lines first loses its first kDroppedLines.
  static constexpr int kMaxLines = 100;
  static constexpr int kDroppedLines = 51;
  static constexpr const char* kLogCaption = "ＭＯＲＵＫＡ　チャットログファイル指定";

  // userSettings: the user qor.ini; machineSettings: the bare IniName.
  CChatView(CQorFrame* frame, CQorChatDoc* document, std::string userSettings,
            std::string machineSettings, QWidget* parent = nullptr);
  ~CChatView() override;

  // The font, the poll period, the entry line, the conversation so far, then timer 1.
  void OnInitialUpdate() override;
  // Leaves the room: timer 1 stops, the exit line, the own record removed; the font saved.
  void OnDestroyView() override;

  // Command 1003: the input as a line of the conversation.
  void OnSend();
  // Command 32772: logging on (after the file dialog) or off.
  void OnLog();
  // Command 32773.
  void OnViewFont();
  // ID_FILE_PRINT: the print dialog, then the conversation.
  void OnFilePrint();
  // Timer 1.
  void OnTimer();
  // Reads new text into the field (ReadNewChatText), then checks the participants.
  void ReadNewText();
  // Text read from the room at the end of the field, after the field's first lines are
  // dropped when it is full.
  void ShowNewText(const std::optional<std::string>& text);
  // The conversation's lines, paginated, on the device; false when painting could not begin.
  bool PrintConversation(QPagedPaintDevice* device) const;

  QPlainTextEdit* Conversation() const { return conversation_; }
  CChatInputEdit* Input() const { return input_; }
  const ChatSettings& Settings() const { return settings_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddCommands();

  CQorFrame* frame_;
  CQorChatDoc* document_;
  std::string userSettings_;
  ChatSettings settings_;
  CViewFont font_;
  QPlainTextEdit* conversation_;
  CChatInputEdit* input_;
  QTimer timer_;
  bool left_ = false;
};

}  // namespace qor
