/*
 * Keeps one unowned process-wide host pointer, null until setHost supplies one.
 */
#include "app/host.h"

namespace {
Host* gHost = nullptr;
}

void setHost(Host* host) { gHost = host; }
Host* currentHost() { return gHost; }
