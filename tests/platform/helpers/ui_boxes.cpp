// qor_ui_boxes COUNT: shows COUNT Yes/No/Cancel boxes (caption: its pid, text: "箱 <n>")
// and prints each answer.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/message_box.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int count = std::atoi(argv[1]);
  const std::string caption = std::to_string(getpid());
  for (int i = 0; i < count; ++i) {
    qor::MessageAnswer answer = qor::ShowMessage(caption, "箱 " + std::to_string(i),
                                                 qor::MessageButtons::kYesNoCancel);
    std::printf("%s\n", qor::MessageAnswerName(answer));
  }
  return 0;
}
