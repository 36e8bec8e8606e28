#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/call_counter/call_counts.h"

// Calls per action on a benchmark's network folder, counted by the call counter linked into
// the benchmark (bench/call_counter): every call there is one round trip over a share.
namespace qor::bench {

// Counts this process's calls under folder while it lives.
class CallCount {
 public:
  explicit CallCount(const std::string& folder) {
    qor_count_calls_under(folder.c_str());
    Take();
  }
  ~CallCount() { qor_count_calls_under(nullptr); }
  CallCount(const CallCount&) = delete;
  CallCount& operator=(const CallCount&) = delete;

  // The counts since the last take.
  static QorCallCounts Take() {
    const QorCallCounts counts = *qor_call_counts();
    std::memset(qor_call_counts(), 0, sizeof(QorCallCounts));
    return counts;
  }
};

// "calls" per action, "minimal" (the action's own steps with open + read/write + close),
// "ratio" = calls / minimal, and the calls by kind with the bytes read.
inline void ReportCalls(benchmark::State& state, const QorCallCounts& counts, double actions,
                        double minimal) {
  const double calls = static_cast<double>(QorCallTotal(&counts)) / actions;
  const auto per = [actions](long n) { return static_cast<double>(n) / actions; };
  state.counters["calls"] = calls;
  state.counters["minimal"] = minimal;
  state.counters["ratio"] = calls / minimal;
  state.counters["opens"] = per(counts.open);
  state.counters["stats"] = per(counts.stat);
  state.counters["reads"] = per(counts.read);
  state.counters["locks"] = per(counts.lock);
  state.counters["bytes_read"] = per(counts.bytesRead);
}

}  // namespace qor::bench
