#pragma once
/// @file
/// IntStore: the durable integer key-value store the game keeps its progress in (the host's
/// store in the game; an in-memory one in tests and tools).

#include <map>
#include <string>

/// A store of signed 32-bit integers under text keys. Every write is durable when it returns.
class IntStore {
 public:
  virtual ~IntStore() = default;
  /// The value under `key`, or `fallback` if none was written or it cannot be read.
  virtual int getInt(const std::string& key, int fallback) = 0;
  /// Stores `value` under `key`.
  virtual void setInt(const std::string& key, int value) = 0;
  /// The writes up to the matching endBatch reach the store together: all or none. Nests.
  virtual void beginBatch() {}
  virtual void endBatch() {}
};

/// An IntStore kept in memory for the life of the object.
class MemoryIntStore : public IntStore {
 public:
  int getInt(const std::string& key, int fallback) override {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  /// Every key written so far, for tests.
  const std::map<std::string, int>& values() const { return values_; }

 private:
  std::map<std::string, int> values_;
};
