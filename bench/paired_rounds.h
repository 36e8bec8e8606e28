#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

// A project call timed against its minimal twin (the same work with only the necessary
// system calls or the plain loop) in one run. Each iteration times a batch of each, the
// order alternating; the benchmark's time is the project's per call, the user counter
// "ratio" the median project batch over the median twin batch, "twin_s" the twin's median
// per call. A call that times itself (to leave out its set-up and clean-up) returns its
// seconds. Register the benchmark with UseManualTime().
namespace qor::bench {

template <typename Call>
double BatchSeconds(Call& call, int batch) {
  if constexpr (std::is_same_v<std::invoke_result_t<Call&>, double>) {
    double seconds = 0;
    for (int i = 0; i < batch; ++i) seconds += call();
    return seconds;
  } else {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

template <typename Project, typename Twin>
void RunPaired(benchmark::State& state, Project project, Twin twin, int batch = 1) {
  std::vector<double> projectTimes;
  std::vector<double> twinTimes;
  bool projectFirst = true;
  for (auto _ : state) {
    double projectTime = 0;
    double twinTime = 0;
    if (projectFirst) {
      projectTime = BatchSeconds(project, batch);
      twinTime = BatchSeconds(twin, batch);
    } else {
      twinTime = BatchSeconds(twin, batch);
      projectTime = BatchSeconds(project, batch);
    }
    projectFirst = !projectFirst;
    projectTimes.push_back(projectTime);
    twinTimes.push_back(twinTime);
    state.SetIterationTime(projectTime / batch);
  }
  const double twinMedian = Median(twinTimes);
  if (twinMedian > 0) state.counters["ratio"] = Median(projectTimes) / twinMedian;
  state.counters["twin_s"] = twinMedian / batch;
}

}  // namespace qor::bench
