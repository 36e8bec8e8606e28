// One mail with a body to 1, 10 and 50 recipients: the file writes of a send.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "messaging/common/mail_delivery.h"
#include "platform/paths.h"

namespace {

qor::UserRecord User(int number) {
  qor::UserRecord user;
  user.userNumber = static_cast<int16_t>(number);
  user.folderText = qor::UserFolderText(number);
  user.name = "user" + std::to_string(number);
  return user;
}

void BM_DeliverMail(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string net = mkdtemp(pattern);
  qor::MailSender sender;
  sender.user = User(1);
  sender.folder = qor::UserFolderPath(net, 1);
  qor::MailDraft draft;
  for (int i = 0; i < state.range(0); ++i) draft.recipients.push_back(User(2 + i));
  draft.subject = "定例会議の議事録";
  for (int line = 0; line < 40; ++line) draft.body += "本日の議題について確認しました。 line\r\n";
  for (auto _ : state) {
    qor::DeliveryReport report = qor::DeliverMail(draft, sender, nullptr);
    if (!report.Complete()) state.SkipWithError("delivery failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(net);
}
BENCHMARK(BM_DeliverMail)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
