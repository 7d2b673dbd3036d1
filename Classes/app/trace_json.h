#pragma once
/// @file
/// The JSON-lines form of the event trace: one object per event, {"frame":F,"ev":KIND,...}.

#include <cstdio>
#include <string>
#include <string_view>

#include "app/trace.h"

namespace trace {

/// Appends `text` to `out` as a JSON string literal (quotes included). Control characters are
/// escaped, and bytes that are not valid UTF-8 become U+FFFD so the line stays valid JSON.
void appendJsonString(std::string& out, std::string_view text);

/// Appends a number as JSON: integers exactly, other numbers in their shortest round-trip form;
/// NaN and infinities, which JSON cannot express, become null.
void appendJsonNumber(std::string& out, double value);

/// The event as one JSON object without a trailing newline: "frame" and "ev" first, then the
/// fields in their order.
std::string toJsonLine(const Event& event);

/// A sink that writes each event as one line to `out` and flushes it, so a trace survives a
/// crash up to its last event. The stream must outlive the sink.
Sink jsonLinesSink(std::FILE* out);

}  // namespace trace
