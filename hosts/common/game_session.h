#pragma once
/// @file
/// What both hosts do around the game: the progress store and host services, asset folders,
/// language, sound backend, random seed, the event trace, and the app's entry points. The host
/// itself only owns the window (or its absence) and the loop.

#include <cstdint>
#include <memory>
#include <string>

#include "host_options.h"
#include "pc_host.h"
#include "run_summary.h"
#include "scene_trace_name.h"

namespace engine {
class Renderer;
class Scene;
class SoundBackend;
}  // namespace engine

/// Runs the game for one host process. Make one, `prepare` it, then `start` it with a renderer.
class GameSession {
 public:
  explicit GameSession(HostOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Installs the host services and the game's surroundings. `sound` is the backend to play with
  /// (null: the silent one). Headless runs keep progress in memory unless --profile is given.
  void prepare(std::unique_ptr<engine::SoundBackend> sound);

  /// Hands the renderer to the director and runs the app's library-load and renderer-start entry
  /// points for a surface of width × height pixels.
  void start(engine::Renderer* renderer, int width, int height);

  /// Starts a frame: later trace events carry this frame number; kept progress is retried.
  void beginFrame(std::int64_t frame);

  /// What the game reports at this moment for the run's last line (frames left at 0).
  RunSummary summary() const;

  /// The host services (progress store, links, exit request).
  PcHost& host() { return *host_; }
  /// The options the session was made with.
  const HostOptions& options() const { return options_; }

 private:
  HostOptions options_;
  std::unique_ptr<PcHost> host_;
  bool winPosted_ = false;
};
