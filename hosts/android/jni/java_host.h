#pragma once
/// @file
/// The game's host operations as static Java methods. "openURL" is a method of the engine's
/// activity class, called through the GL thread's stored environment (`mEnv`); every other one is
/// a method of the host's main activity class, called through the Java VM kept since library
/// load. Each call looks its method up again by name and signature, so a host application that
/// lacks one only loses that operation: the call is logged and does nothing ("getInt" gives 0).

#include "app/host.h"

/// The engine's activity class, holder of "openURL".
inline constexpr const char* kEngineActivityClass = "org/vantorra/engine/EngineActivity";
/// The host application's main activity class, holder of the other host methods.
inline constexpr const char* kHostActivityClass = "org/vantorra/game/MainActivity";

/// Host operations over JNI. One instance is installed with `setHost` at library load.
class JavaHost : public Host {
 public:
  bool openURL(const std::string& url) override;
  bool showAdmob() override;
  bool hideAdmob() override;
  bool showInterlevel() override;
  bool showMoreGames() override;
  bool exitApp() override;
  bool setInt(const std::string& key, int value) override;
  std::optional<int> getInt(const std::string& key, int fallback) override;
};
