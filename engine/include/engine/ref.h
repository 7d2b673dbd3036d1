#pragma once
/// @file
/// Intrusive reference counting and the per-frame autorelease pool.
///
/// A new object starts with one reference owned by whoever called `new`. A node class's static
/// `create()` hands that reference to the pool with `autorelease()`, so the caller gets an
/// engine-managed object that lives until the end of the frame unless something retains it
/// (a parent's addChild, a Ptr, an action manager ...). The director drains the pool once per frame.

#include <cstdint>
#include <vector>

namespace engine {

/// Base of every reference-counted engine object. Not copyable.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  /// Adds one reference.
  void retain();
  /// Drops one reference; the object deletes itself when the last one goes.
  void release();
  /// Hands one reference to the current autorelease pool, which releases it when drained.
  /// Returns this, for `return (new T)->autorelease()`-style factories.
  Ref* autorelease();
  /// The current number of references (pending autoreleases included).
  unsigned getReferenceCount() const { return refCount_; }

  /// Per-frame hook: the scheduler calls it for objects registered as update targets, with the
  /// frame time in seconds. Nodes override it; the default does nothing.
  virtual void update(float dt);

 protected:
  Ref() = default;

 private:
  unsigned refCount_ = 1;
};

/// The objects waiting for their deferred release. One pool exists; `drain` runs once per frame.
class AutoreleasePool {
 public:
  /// The process-wide pool.
  static AutoreleasePool& shared();

  /// Queues one release of obj. The same object may be queued more than once.
  void addObject(Ref* obj);
  /// Releases everything queued so far. Objects autoreleased while draining (by destructors)
  /// are released too before this returns.
  void drain();
  /// Whether obj is queued (a linear search; for tests and assertions).
  bool contains(const Ref* obj) const;
  /// Number of queued releases.
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

}  // namespace engine
