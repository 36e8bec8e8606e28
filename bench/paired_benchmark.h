#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// A project call timed against its minimal twin (only the system calls the operation needs)
// in one benchmark, so that both see the same machine at the same moment. Each iteration
// runs a batch of each, the order alternating; between the two runs the caller may tidy up
// untimed. The iteration's time is the project's; counters give both per call and
// "ratio", the quotient of their medians.
namespace qor_bench {

template <class Project, class Twin, class Tidy>
void RunPaired(benchmark::State& state, int batch, Project project, Twin twin, Tidy tidy) {
  using Clock = std::chrono::steady_clock;
  auto timed = [&](auto& call) {
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) {
      if (!call()) return -1.0;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  std::vector<double> projectTimes, twinTimes;
  bool projectFirst = true;
  for (auto _ : state) {
    double projectTime = 0, twinTime = 0;
    if (projectFirst) {
      projectTime = timed(project);
      tidy();
      twinTime = timed(twin);
    } else {
      twinTime = timed(twin);
      tidy();
      projectTime = timed(project);
    }
    tidy();
    projectFirst = !projectFirst;
    if (projectTime < 0 || twinTime < 0) {
      state.SkipWithError(projectTime < 0 ? "project call failed" : "twin failed");
      return;
    }
    state.SetIterationTime(projectTime);
    projectTimes.push_back(projectTime / batch);
    twinTimes.push_back(twinTime / batch);
  }
  auto median = [](std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
  };
  if (projectTimes.empty()) return;
  const double p = median(projectTimes), t = median(twinTimes);
  state.counters["project_ns"] = p * 1e9;
  state.counters["twin_ns"] = t * 1e9;
  state.counters["ratio"] = p / t;
}

}  // namespace qor_bench
