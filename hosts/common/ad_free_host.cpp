/*
 * Answers each ad request with a log line and reports success, displaying nothing.
 */
#include "ad_free_host.h"

#include "engine/log.h"

bool AdFreeHost::showAdmob() {
  engine::log("ads: banner shown");
  return true;
}

bool AdFreeHost::hideAdmob() {
  engine::log("ads: banner hidden");
  return true;
}

bool AdFreeHost::showInterlevel() {
  engine::log("ads: full-screen ad between levels");
  return true;
}
