#pragma once
// The scissor rectangles a backend has in force: each push is intersected with the one below it.
// Output pixels, origin bottom-left, as Renderer::pushScissor takes them.
#include <algorithm>
#include <vector>

#include "engine/log.h"

namespace engine {

class ClipStack {
 public:
  struct Rect {
    int x, y, w, h;
  };
  void push(int x, int y, int width, int height) {
    Rect c{x, y, std::max(width, 0), std::max(height, 0)};
    if (!clips_.empty()) {
      const Rect& o = clips_.back();
      int x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
      int x1 = std::min(c.x + c.w, o.x + o.w), y1 = std::min(c.y + c.h, o.y + o.h);
      c = Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    clips_.push_back(c);
  }
  // False, with a log line, when nothing was pushed.
  bool pop() {
    if (clips_.empty()) {
      log("renderer: popScissor without a pushScissor");
      return false;
    }
    clips_.pop_back();
    return true;
  }
  // Forgets every rectangle; true (with a log line) when some were still pushed at a frame's end.
  bool endFrame() {
    if (clips_.empty()) return false;
    log("renderer: %zu clip rectangle(s) still pushed at the end of the frame", clips_.size());
    clips_.clear();
    return true;
  }
  void clear() { clips_.clear(); }
  // The rectangle in force, or null for none.
  const Rect* top() const { return clips_.empty() ? nullptr : &clips_.back(); }

 private:
  std::vector<Rect> clips_;
};

}  // namespace engine
