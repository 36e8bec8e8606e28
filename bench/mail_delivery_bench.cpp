// One mail with a body to 1, 10 and 50 recipients against its twin: the raw file operations
// of the same send (each counter opened, locked, read and written at offset 0; each body
// created new, locked and written; each list opened for appending, locked and written; the
// marker created), made without any check.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/call_count.h"
#include "bench/paired_rounds.h"
#include "framework/shifted_text.h"
#include "messaging/common/item_store.h"
#include "messaging/common/mail_delivery.h"
#include "platform/cp932_codec.h"
#include "platform/network_folder.h"
#include "platform/paths.h"

namespace {

qor::UserRecord User(int number) {
  qor::UserRecord user;
  user.userNumber = static_cast<int16_t>(number);
  user.folderText = qor::UserFolderText(number);
  user.name = "user" + std::to_string(number);
  return user;
}

// A network folder with the sender's and the recipients' folders, removed at the end.
class Share {
 public:
  explicit Share(int recipients) {
    char pattern[] = "/tmp/qor-bench-XXXXXX";
    net_ = mkdtemp(pattern);
    for (int user = 1; user <= recipients + 1; ++user) {
      mkdir(qor::UserFolderPath(net_, user).c_str(), 02775);
    }
  }
  ~Share() {
    std::error_code ignored;
    std::filesystem::remove_all(net_, ignored);
  }
  const std::string& Net() const { return net_; }
  std::string Folder(int user) const { return qor::UserFolderPath(net_, user); }

 private:
  std::string net_;
};

bool Locked(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The next value of a counter file: open, lock, read, write, close.
int TwinCounter(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
  if (fd < 0 || !Locked(fd)) return 0;
  unsigned char bytes[2] = {0, 0};
  if (pread(fd, bytes, 2, 0) < 0) return 0;
  int value = bytes[0] | bytes[1] << 8;
  value = value >= 9999 ? 1 : value + 1;
  bytes[0] = static_cast<unsigned char>(value & 0xFF);
  bytes[1] = static_cast<unsigned char>(value >> 8);
  const bool written = pwrite(fd, bytes, 2, 0) == 2;
  close(fd);
  return written ? value : 0;
}

bool TwinWrite(const std::string& path, int flags, const std::string& bytes) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC, 0664);
  if (fd < 0) return false;
  const bool ok = Locked(fd) && write(fd, bytes.data(), bytes.size()) ==
                                    static_cast<ssize_t>(bytes.size());
  close(fd);
  return ok;
}

constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL;
constexpr int kAppend = O_WRONLY | O_CREAT | O_APPEND;

// One mail to every recipient the way the twin makes it; the numbers it wrote go to made.
bool TwinDeliver(const Share& share, int recipients, const std::string& body,
                 const std::string& record, std::vector<std::string>* made) {
  const std::string sender = share.Folder(1);
  for (int user = 2; user <= recipients + 1; ++user) {
    const std::string folder = share.Folder(user);
    const int a = TwinCounter(sender + "/sndnum.qor");
    const int b = TwinCounter(folder + "/rcvnum.qor");
    const std::string received = qor::ItemFilePath(folder, qor::ItemFile::kReceivedBody, b);
    const std::string sent = qor::ItemFilePath(sender, qor::ItemFile::kSentBody, a);
    if (a == 0 || b == 0 || !TwinWrite(received, kNewFile, body) ||
        !TwinWrite(sent, kNewFile, body) ||
        !TwinWrite(folder + "/rcvlst.qor", kAppend, record) ||
        !TwinWrite(folder + "/mail.qor", O_WRONLY | O_CREAT, "") ||
        !TwinWrite(sender + "/sndlst.qor", kAppend, record)) {
      return false;
    }
    made->push_back(received);
    made->push_back(sent);
  }
  return true;
}

qor::MailSender Sender(const Share& share) {
  qor::MailSender sender;
  sender.user = User(1);
  sender.folder = share.Folder(1);
  return sender;
}

// A mail of 40 lines from user 1 to users 2 and on.
qor::MailDraft Draft(int recipients) {
  qor::MailDraft draft;
  for (int i = 0; i < recipients; ++i) draft.recipients.push_back(User(2 + i));
  draft.subject = "定例会議の議事録";
  for (int line = 0; line < 40; ++line) draft.body += "本日の議題について確認しました。 line\r\n";
  return draft;
}

// Arg: the number of recipients.
void BM_Deliver(benchmark::State& state) {
  const int recipients = static_cast<int>(state.range(0));
  // The share's own umask: files come out 0664 without a change of mode, for both.
  const mode_t previous = umask(002);
  Share project(recipients), twin(recipients);
  qor::SetNetworkFolder(project.Net());
  const qor::MailSender sender = Sender(project);
  const qor::MailDraft draft = Draft(recipients);
  const std::string body = qor::ShiftedText::Shifted(*qor::Cp932Codec::Encode(draft.body));
  const std::string record(qor::ListRecord::kSize, '\0');

  // Read and deleted between the rounds, so that no number stays in use and the lists keep
  // their length however many rounds run (the sender's grows by a record a recipient).
  std::vector<std::string> made;
  std::vector<std::string> lists;
  for (const Share* share : {&project, &twin}) {
    lists.push_back(qor::ItemFilePath(share->Folder(1), qor::ItemFile::kSentList));
    for (int user = 2; user <= recipients + 1; ++user) {
      lists.push_back(qor::ItemFilePath(share->Folder(user), qor::ItemFile::kReceivedList));
    }
  }
  qor::bench::RunPaired(
      state,
      [&] {
        const qor::DeliveryReport report = qor::DeliverMail(draft, sender, nullptr);
        for (const qor::RecipientReport& got : report.Recipients()) {
          made.push_back(qor::ItemFilePath(project.Folder(got.recipient.userNumber),
                                           qor::ItemFile::kReceivedBody, got.numberB));
          made.push_back(qor::ItemFilePath(sender.folder, qor::ItemFile::kSentBody, got.numberA));
        }
        return report.Complete();
      },
      [&] { return TwinDeliver(twin, recipients, body, record, &made); }, 1,
      [&] {
        for (const std::string& path : made) unlink(path.c_str());
        made.clear();
        for (const std::string& path : lists) truncate(path.c_str(), 0);
      });
  state.SetItemsProcessed(state.iterations() * recipients);
  qor::SetNetworkFolder("");
  umask(previous);
}
BENCHMARK(BM_Deliver)->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The calls on the network folder per recipient of one mail. Minimal: the send's own steps
// with open + read/write + close, 22 for a recipient: each counter open, read, write, close
// (8); each list open, write, close (6); each body open, write, close (6); the marker open,
// close (2).
void BM_DeliveryCalls(benchmark::State& state) {
  const int recipients = static_cast<int>(state.range(0));
  const mode_t previous = umask(002);
  Share share(recipients);
  qor::SetNetworkFolder(share.Net());
  const qor::MailSender sender = Sender(share);
  const qor::MailDraft draft = Draft(recipients);
  QorCallCounts total{};
  for (auto _ : state) {
    qor::bench::CallCount count(share.Net());
    const bool complete = qor::DeliverMail(draft, sender, nullptr).Complete();
    const QorCallCounts counts = qor::bench::CallCount::Take();
    if (!complete) {
      state.SkipWithError("delivery failed");
      break;
    }
    total = counts;
  }
  qor::bench::ReportCalls(state, total, recipients, 22);
  qor::SetNetworkFolder("");
  umask(previous);
}
BENCHMARK(BM_DeliveryCalls)->Arg(1)->Arg(10)->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace
