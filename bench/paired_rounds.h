#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

// A project call timed against its minimal twin (the same work with only the necessary
// system calls or the plain loop) in one run. Each iteration times a batch of each, the
// order alternating; the benchmark's time is the project's batch (so that the iterations are
// counted in batches), the user counter "ratio" the median project batch over the median twin
// batch, "project_s" and "twin_s" the two medians per call. A call that times itself (to leave out its set-up and clean-up) returns its
// seconds; a call that returns a bool fails the benchmark with false. tidy runs untimed after
// each batch. Register the benchmark with UseManualTime().
namespace qor::bench {

// The batch's seconds, or -1 when a call failed.
template <typename Call>
double BatchSeconds(Call& call, int batch) {
  using Result = std::invoke_result_t<Call&>;
  if constexpr (std::is_same_v<Result, double>) {
    double seconds = 0;
    for (int i = 0; i < batch; ++i) seconds += call();
    return seconds;
  } else {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) {
      if constexpr (std::is_same_v<Result, bool>) {
        if (!call()) return -1;
      } else {
        call();
      }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

inline void NoTidy() {}

template <typename Project, typename Twin, typename Tidy = void (*)()>
void RunPaired(benchmark::State& state, Project project, Twin twin, int batch = 1,
               Tidy tidy = NoTidy) {
  std::vector<double> projectTimes;
  std::vector<double> twinTimes;
  bool projectFirst = true;
  for (auto _ : state) {
    double projectTime = 0;
    double twinTime = 0;
    if (projectFirst) {
      projectTime = BatchSeconds(project, batch);
      tidy();
      twinTime = BatchSeconds(twin, batch);
    } else {
      twinTime = BatchSeconds(twin, batch);
      tidy();
      projectTime = BatchSeconds(project, batch);
    }
    tidy();
    projectFirst = !projectFirst;
    if (projectTime < 0 || twinTime < 0) {
      state.SkipWithError(projectTime < 0 ? "project call failed" : "twin failed");
      return;
    }
    projectTimes.push_back(projectTime);
    twinTimes.push_back(twinTime);
    state.SetIterationTime(projectTime);
  }
  const double projectMedian = Median(projectTimes);
  const double twinMedian = Median(twinTimes);
  if (twinMedian > 0) state.counters["ratio"] = projectMedian / twinMedian;
  state.counters["project_s"] = projectMedian / batch;
  state.counters["twin_s"] = twinMedian / batch;
}

}  // namespace qor::bench
