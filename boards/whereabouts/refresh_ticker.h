#pragma once

namespace qor {

// The board's one-second timer count: a refresh falls due every period-th tick, the first one
// period ticks after the start; a period of 0 never refreshes.
class RefreshTicker {
 public:
  // One tick of timer 1; true when the refresh is to be posted now.
  bool Tick(int period);

 private:
  int counter_ = 1;
};

}  // namespace qor
