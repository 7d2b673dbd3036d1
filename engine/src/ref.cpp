#include "engine/ref.h"

#include <algorithm>
#include <cstdlib>

#include "engine/log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++refCount_; }

void Ref::release() {
  if (refCount_ == 0) {
    // An over-release is a programming error that would otherwise corrupt the heap later.
    log("Ref::release on an object with no references left");
    std::abort();
  }
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::shared().addObject(this);
  return this;
}

void Ref::update(float) {}

AutoreleasePool& AutoreleasePool::shared() {
  static AutoreleasePool* pool = new AutoreleasePool;  // never destroyed: objects may outlive main
  return *pool;
}

void AutoreleasePool::addObject(Ref* obj) { objects_.push_back(obj); }

void AutoreleasePool::drain() {
  // Swap into a second buffer so that releases which autorelease again land in a fresh list;
  // both buffers keep their capacity, so a steady frame allocates nothing here.
  while (!objects_.empty()) {
    draining_.swap(objects_);
    for (Ref* obj : draining_) obj->release();
    draining_.clear();
  }
}

bool AutoreleasePool::contains(const Ref* obj) const {
  return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace engine
