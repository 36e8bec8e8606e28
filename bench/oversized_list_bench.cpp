// A list planted at 1 GiB (sparse) in the share, refused by its loader, against the same
// loader on an empty list, in one run and in alternating order (bench/paired_rounds.h):
// "ratio" near 1 means the refusal reads nothing. "rss_growth_kb" is how far the process's
// peak memory grew over the whole benchmark (a loader that read the file would add 1 GiB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/paired_rounds.h"
#include "boards/bbs/board_store.h"
#include "boards/chat/chat_participant_list.h"
#include "framework/user_list.h"
#include "messaging/lists/received_item_store.h"
#include "organizer/memo/memo_list.h"
#include "platform/message_box.h"
#include "updater/update_list.h"

namespace {

constexpr std::uintmax_t kGibibyte = 1ULL << 30;

// One loader: a list name under a user folder and a call that is true when it loaded (an
// empty list) or refused (the planted one) as it should.
struct Loader {
  const char* name;
  std::function<bool(const std::string& path, bool planted)> load;
};

const Loader kLoaders[] = {
    {"001/rcvlst.qor",
     [](const std::string& path, bool planted) {
       qor::ReceivedItemStore store(std::filesystem::path(path).parent_path().string(), "001");
       return store.Load() == (planted ? -1 : 1);
     }},
    {"bbs/005/bbslst.qor",
     [](const std::string& path, bool planted) {
       qor::ItemList posts;
       return qor::LoadPostList(posts, path, "001") == (planted ? -1 : 1);
     }},
    {"regist.qor",
     [](const std::string& path, bool planted) {
       qor::UserList users;
       return users.LoadUserList(path, false) == (planted ? -1 : 0);
     }},
    {"001/memolst.qor",
     [](const std::string& path, bool planted) {
       qor::MemoList memos;
       return qor::LoadMemoList(memos, path) == (planted ? -1 : 1);
     }},
    {"cha/USER.QOR",
     [](const std::string& path, bool planted) {
       return qor::ChatParticipantList(path).Load() == !planted;
     }},
    {"file.txt",
     [](const std::string& path, bool planted) {
       return qor::UpdateList::Read(path).has_value() == !planted;
     }},
};

long PeakMemoryKb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_RefuseGibibyteList(benchmark::State& state) {
  const Loader& loader = kLoaders[state.range(0)];
  state.SetLabel(loader.name);
  // The refusals' format messages are answered at once.
  qor::SetMessagePresenter([](const qor::MessageRequest&) { return qor::MessageAnswer::kOk; });
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("qor_oversized_" + std::to_string(getpid()));
  const std::string planted = (root / "planted" / loader.name).string();
  const std::string empty = (root / "empty" / loader.name).string();
  for (const std::string& path : {planted, empty}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).flush();
  }
  std::filesystem::resize_file(planted, kGibibyte);
  const long before = PeakMemoryKb();
  qor::bench::RunPaired(
      state, [&] { return loader.load(planted, true); },
      [&] { return loader.load(empty, false); }, 20);
  state.counters["rss_growth_kb"] = static_cast<double>(PeakMemoryKb() - before);
  std::filesystem::remove_all(root);
  qor::SetMessagePresenter(nullptr);
}
BENCHMARK(BM_RefuseGibibyteList)->DenseRange(0, std::size(kLoaders) - 1)->UseManualTime();

}  // namespace
