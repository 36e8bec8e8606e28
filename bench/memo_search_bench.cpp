// Searching 1,000 memos of a store on its own for a word in their latest revision, against a
// plain read of the same text and index files in the same run. The counter "ratio" is
// search time / plain read time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/load_ratio.h"
#include "organizer/memo/memo_list.h"
#include "organizer/memo/memo_text_files.h"

namespace {

constexpr int kMemos = 1000;
constexpr char kWord[] = "打ち合わせ";

// Two revisions a memo, about 1.5 KB each; every tenth memo's latest one holds the word.
std::string MakeStore(const std::string& folder, std::vector<std::string>* files) {
  qor::MemoList list;
  qor::LoadMemoList(list, folder + "/" + qor::kMemoListName);
  std::string line;
  for (int i = 0; i < 40; ++i) line += "予定の確認と連絡事項 ";
  for (int n = 1; n <= kMemos; ++n) {
    const int16_t number = qor::NewMemoRecord(list, "メモ " + std::to_string(n), {});
    qor::WriteFirstText(folder, number, line + "\n" + line, true);
    qor::AppendRevision(list, list.GetSize() - 1, line + "\n" + (n % 10 == 0 ? kWord : "") + line,
                        true);
    files->push_back(folder + "/" + qor::MemoTextName(number));
    files->push_back(folder + "/" + qor::MemoIndexName(number));
  }
  return list.path;
}

void BM_SearchMemos(benchmark::State& state) {
  char pattern[] = "/tmp/qor-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  std::vector<std::string> files;
  const std::string path = MakeStore(folder, &files);
  qor::MemoList list;
  if (qor::LoadMemoList(list, path) != 1 || list.GetSize() != kMemos) {
    state.SkipWithError("store not built");
    return;
  }
  qor::bench::MeasureAgainstPlainRead(
      state,
      [&] {
        int found = 0;
        for (int i = 0; i < list.GetSize(); ++i) {
          const std::string text = qor::ReadRevision(folder, list.GetAt(i), qor::kLatestLevel);
          if (text.find(kWord) != std::string::npos) ++found;
        }
        return found == kMemos / 10;
      },
      [] {}, files, 1 << 16);
  state.SetItemsProcessed(state.iterations() * kMemos);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SearchMemos)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
