#pragma once
// Running a fixture's frames: `Fixture` supplies `frame()` (one game frame its own way), this adds
// the counted and the conditional runs.

template <class Fixture>
class FrameLoop {
 public:
  void frames(int n) {
    for (int i = 0; i < n; ++i) self().frame();
  }
  // Frames until the predicate holds (at most `limit`); returns the frames run, or -1.
  template <class F>
  int runUntil(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      self().frame();
      if (done()) return i;
    }
    return -1;
  }

 private:
  Fixture& self() { return static_cast<Fixture&>(*this); }
};
