/*
 * Counts ticks modulo the period: with 3 the counter goes 1, 2, 0, so the third tick is due.
 */
#include "boards/whereabouts/refresh_ticker.h"

namespace qor {

bool RefreshTicker::Tick(int period) {
  const bool due = counter_ == 0;
  counter_ = period != 0 ? (counter_ + 1) % period : 1;
  return due;
}

}  // namespace qor
