#pragma once
// The device clock of the countdowns that the server sends as seconds remaining
// ("_remain_sec" values): receive times are taken in whole seconds, and the time
// elapsed since one never shrinks, so a countdown does not run backwards when the
// device clock is set back (it stands still until the clock has caught up).
class CountdownClock {
 public:
  // The device clock in whole seconds, for a receive time.
  static int nowSeconds();
  // Seconds from `receivedAt` to now, at least 0. `latestSeen` belongs to that receive
  // time (start it at the receive time): it keeps the latest clock reading, so an
  // answer is never smaller than an earlier one.
  static int elapsedSince(int receivedAt, int& latestSeen);
};
