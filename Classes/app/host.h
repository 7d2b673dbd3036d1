#pragma once
/// @file
/// What the game asks of the application that hosts it. Each host (desktop window, headless
/// runner, Android) implements this once and installs it with `setHost` before the game starts.
/// The method names are the host-side operation names; game code calls them only through
/// `JniManager`, `setIntJNI` and `getIntJNI`, which turn a failed call into a log line.

#include <optional>
#include <string>

/// The host application's operations. Every call comes on the game thread, synchronously.
/// A method returns false (or no value) when the host could not carry the call out.
class Host {
 public:
  virtual ~Host() = default;

  /// Opens `url` outside the game.
  virtual bool openURL(const std::string& url) = 0;
  /// Shows the banner ad.
  virtual bool showAdmob() = 0;
  /// Hides the banner ad.
  virtual bool hideAdmob() = 0;
  /// Shows a full-screen ad between levels.
  virtual bool showInterlevel() = 0;
  /// Shows the maker's other games.
  virtual bool showMoreGames() = 0;
  /// Asks the application to end. The host finishes its current frame and quits cleanly.
  virtual bool exitApp() = 0;
  /// Stores a 32-bit integer under a text key. True when it is durable, or when the host has
  /// taken it over to make it durable as soon as it can (and logs itself when it cannot).
  virtual bool setInt(const std::string& key, int value) = 0;
  /// The setInt calls up to the matching endBatch belong together: the host makes all of them
  /// durable or none. Batches nest. A host whose writes are durable one by one may ignore them.
  virtual void beginBatch() {}
  virtual void endBatch() {}
  /// The integer stored under `key`, `fallback` when the key was never stored, or no value when
  /// the store could not be read.
  virtual std::optional<int> getInt(const std::string& key, int fallback) = 0;
};

/// Installs the host the game talks to (not owned; it must outlive its use). nullptr removes it,
/// after which every host call fails with a log line.
void setHost(Host* host);

/// The installed host, or nullptr.
Host* currentHost();
