#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "boards/chat/chat_participant_list.h"

class QLineEdit;

namespace qor {

class CParticipantListBox;

// Asks the handle to enter the room under, beside the participants already in it.
class HandleNameDialog : public QDialog {
  Q_OBJECT
 public:
  enum Control : int { kDialogId = 146, kHandle = 1012, kParticipants = 109 };
  static constexpr const char* kCaption = "ＭＯＲＵＫＡ　チャット";

  // userListPath: USER.QOR, whose participants the list shows.
  explicit HandleNameDialog(const std::string& userListPath, QWidget* parent = nullptr);
  ~HandleNameDialog() override;

  // The typed handle (UTF-8), "" when none was typed.
  std::string Handle() const;

 private:
  ChatParticipantList participants_;
  CParticipantListBox* list_;
  QLineEdit* handle_;
};

}  // namespace qor
