#pragma once
/// @file
/// Ptr<T>: an intrusive smart pointer for Ref-derived objects. It retains what it holds and
/// releases it when reset or destroyed, so members rarely need retain/release by hand.

#include <cstddef>
#include <utility>

namespace engine {

/// Holds one reference to a Ref-derived object (or nothing).
template <class T>
class Ptr {
 public:
  /// Empty.
  Ptr() = default;
  /// Empty.
  Ptr(std::nullptr_t) {}
  /// Retains p (if not null).
  Ptr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  /// Shares other's object.
  Ptr(const Ptr& other) : Ptr(other.p_) {}
  /// Takes other's reference; other becomes empty.
  Ptr(Ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  /// From a pointer to a derived class.
  template <class U>
  Ptr(const Ptr<U>& other) : Ptr(other.get()) {}
  ~Ptr() {
    if (p_) p_->release();
  }

  Ptr& operator=(const Ptr& other) {
    reset(other.p_);
    return *this;
  }
  Ptr& operator=(Ptr&& other) noexcept {
    if (this != &other) {
      T* old = std::exchange(p_, std::exchange(other.p_, nullptr));
      if (old) old->release();
    }
    return *this;
  }
  Ptr& operator=(T* p) {
    reset(p);
    return *this;
  }
  Ptr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  /// Holds p instead (retaining p before releasing the old object, so self-assignment is safe).
  void reset(T* p = nullptr) {
    if (p) p->retain();
    T* old = std::exchange(p_, p);
    if (old) old->release();
  }
  /// The raw pointer; the Ptr keeps its reference.
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  operator T*() const { return p_; }

 private:
  T* p_ = nullptr;
};

/// Creates a T with new and wraps it, taking over the initial reference (no autorelease needed).
template <class T, class... Args>
Ptr<T> makePtr(Args&&... args) {
  Ptr<T> p(new T(std::forward<Args>(args)...));
  p->release();
  return p;
}

}  // namespace engine
