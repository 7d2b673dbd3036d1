#pragma once
/// @file
/// The part of the host services shared by the builds that carry no ad network (the desktop, the
/// headless runs, the web page): each ad call is a log line, so a run shows when the game would
/// have shown or hidden an ad.

#include "app/host.h"

/// A host whose ads are log lines; the rest is left to the build's own host.
class AdFreeHost : public Host {
 public:
  bool showAdmob() override;
  bool hideAdmob() override;
  bool showInterlevel() override;
};
