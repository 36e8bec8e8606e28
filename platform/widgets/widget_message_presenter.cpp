/*
 * Shows a message request as a modal QMessageBox and turns the button clicked back into a
 * MessageAnswer. Two tables translate the suite's answers and icons into Qt's, and
 * PresentMessageBox builds the box from them, runs it and looks the clicked button up among those
 * it added. InstallWidgetMessagePresenter has to run before ShowMessage can reach it.
 */
#include "platform/widgets/widget_message_presenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace qor {
namespace {

struct ButtonLook {
  MessageAnswer answer;
  QMessageBox::StandardButton button;
  const char* text;  // UTF-8
};
constexpr ButtonLook kButtonLooks[] = {
    {MessageAnswer::kOk, QMessageBox::Ok, "OK"},
    {MessageAnswer::kCancel, QMessageBox::Cancel, "キャンセル"},
    {MessageAnswer::kYes, QMessageBox::Yes, "はい"},
    {MessageAnswer::kNo, QMessageBox::No, "いいえ"},
    {MessageAnswer::kRetry, QMessageBox::Retry, "再試行(&R)"},
};

struct IconLook {
  MessageIcon icon;
  QMessageBox::Icon look;
};
constexpr IconLook kIconLooks[] = {
    {MessageIcon::kNone, QMessageBox::NoIcon},
    {MessageIcon::kInformation, QMessageBox::Information},
    {MessageIcon::kWarning, QMessageBox::Warning},
    {MessageIcon::kError, QMessageBox::Critical},
    {MessageIcon::kQuestion, QMessageBox::Question},
};

// An answer without a row gets the OK look, but the caller still returns the answer itself, so a
// new MessageAnswer needs a row here to be labelled correctly.
const ButtonLook& LookOf(MessageAnswer answer) {
  for (const ButtonLook& look : kButtonLooks) {
    if (look.answer == answer) return look;
  }
  return kButtonLooks[0];
}

QMessageBox::Icon IconOf(MessageIcon icon) {
  for (const IconLook& look : kIconLooks) {
    if (look.icon == icon) return look.look;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer PresentMessageBox(const MessageRequest& request) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromStdString(request.caption));
  // Set explicitly because Qt's default guesses the format, and a text containing something like
  // <b> could be drawn as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(request.text));
  box.setIcon(IconOf(request.icon));
  const std::vector<MessageAnswer>& answers = AnswersOf(request.buttons);
  std::vector<std::pair<QAbstractButton*, MessageAnswer>> buttons;
  for (MessageAnswer answer : answers) {
    const ButtonLook& look = LookOf(answer);
    QPushButton* button = box.addButton(look.button);
    // Replaces only the label; the role that came with the standard button stays.
    button->setText(QString::fromUtf8(look.text));
    buttons.emplace_back(button, answer);
    if (answer == MessageAnswer::kCancel) box.setEscapeButton(button);
  }
  // The first answer is the one Enter gives. front() here and back() below need AnswersOf to give
  // at least one answer.
  box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
  // With a single button, Escape and the title bar's close give that button's answer.
  if (answers.size() == 1) box.setEscapeButton(buttons.front().first);
  // A box that waits for the user shows the arrow, also inside work under the wait cursor.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  // Override cursors form a stack: the arrow covers the wait cursor, and the restore after exec
  // uncovers it. Both calls test the same flag so that the stack stays balanced.
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
  for (const auto& [button, answer] : buttons) {
    if (box.clickedButton() == button) return answer;
  }
  // Closed without a button (only possible without an escape button): the last one.
  return answers.back();
}

void InstallWidgetMessagePresenter() { SetMessagePresenter(PresentMessageBox); }

}  // namespace qor
