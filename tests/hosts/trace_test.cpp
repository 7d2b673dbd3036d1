/*
 * Checks the trace module from both ends: which events reach a sink, and the exact JSON text each
 * becomes. A test installs a sink, emits events through the trace calls, and compares the
 * collected lines with literal strings, so field order and number format count as well as values.
 * The sink and the frame number are global to the process, so each test that sets them puts them
 * back before it ends; otherwise the next test would inherit them.
 */
#include "app/trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/trace_json.h"

namespace {

// Collects events as JSON lines for as long as it lives. The sink holds this object's address, so
// a copied or moved capture would leave events going to the original.
struct TraceCapture {
  std::vector<std::string> lines;
  TraceCapture() {
    trace::setFrame(0);
    trace::setSink([this](const trace::Event& e) { lines.push_back(trace::toJsonLine(e)); });
  }
  ~TraceCapture() {
    // The sink must go before lines is destroyed, or a later event would append to a dead vector.
    trace::setSink({});
    trace::setFrame(0);
  }
};

TEST(Trace, DoesNothingWithoutASink) {
  trace::setSink({});
  EXPECT_FALSE(trace::enabled());
  trace::sound("x.mp3");  // must simply return
  int calls = 0;
  trace::setSink([&](const trace::Event&) { ++calls; });
  EXPECT_TRUE(trace::enabled());
  trace::sound("x.mp3");
  trace::setSink({});
  // Emitted after the sink is removed, so the count stays at 1: only the middle of the three
  // sounds is seen.
  trace::sound("x.mp3");
  EXPECT_EQ(calls, 1);
}

TEST(Trace, EveryKindHasTheDocumentedShape) {
  TraceCapture cap;
  trace::setFrame(7);
  trace::built(3, 61, 40, 10.5, -12.25, 300);
  trace::destroyed(3, 62, 500);
  trace::sound("egg_break.mp3");
  trace::music("main.m4a");
  trace::notify("WIN_LEVEL");
  // The frame is stamped on every event until it changes: the five events above carry 7, the rest
  // carry 8.
  trace::setFrame(8);
  trace::tap(1.5, 2, trace::TapResult::Cut);
  trace::tap(0, 0, trace::TapResult::Shatter);
  trace::tap(0, 0, trace::TapResult::Coin);
  trace::tap(0, 0, trace::TapResult::Refused);
  trace::tap(0, 0, trace::TapResult::Ignored);
  trace::coin(10, 20);
  trace::won(4, 12300, 3);
  trace::scene("GameLayer");
  trace::event("weapon", {{"name", std::string("meteor")}, {"armed", true}, {"n", std::int64_t{2}}});
  std::vector<std::string> want = {
      R"({"frame":7,"ev":"built","type":3,"material":61,"w":40,"h":10.5,"x":-12.25,"y":300})",
      R"({"frame":7,"ev":"destroyed","type":3,"material":62,"points":500})",
      R"({"frame":7,"ev":"sound","file":"egg_break.mp3"})",
      R"({"frame":7,"ev":"music","file":"main.m4a"})",
      R"({"frame":7,"ev":"notify","name":"WIN_LEVEL"})",
      R"({"frame":8,"ev":"tap","x":1.5,"y":2,"result":"cut"})",
      R"({"frame":8,"ev":"tap","x":0,"y":0,"result":"shatter"})",
      R"({"frame":8,"ev":"tap","x":0,"y":0,"result":"coin"})",
      R"({"frame":8,"ev":"tap","x":0,"y":0,"result":"refused"})",
      R"({"frame":8,"ev":"tap","x":0,"y":0,"result":"ignored"})",
      R"({"frame":8,"ev":"coin","x":10,"y":20})",
      R"({"frame":8,"ev":"won","level":4,"score":12300,"taps":3})",
      R"({"frame":8,"ev":"scene","name":"GameLayer"})",
      R"({"frame":8,"ev":"weapon","name":"meteor","armed":true,"n":2})",
  };
  EXPECT_EQ(cap.lines, want);
}

TEST(TraceJson, StringsAreEscapedIntoValidJson) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"red blink 1.mp3", R"("red blink 1.mp3")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"line\nfeed\ttab\r", R"("line\nfeed\ttab\r")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
      {"Цыплёнок ✓ 😀", "\"Цыплёнок ✓ 😀\""},
      {"bad\xff", "\"bad\xEF\xBF\xBD\""},                            // stray byte
      {"cut\xD0", "\"cut\xEF\xBF\xBD\""},                            // truncated sequence
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong '/'
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // UTF-16 surrogate
  };
  // Malformed input yields one U+FFFD per rejected byte here: the three bytes ED A0 80 become
  // three replacements, while a lone D0 at the end becomes one.
  for (const Case& c : cases) {
    std::string out;
    trace::appendJsonString(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(TraceJson, NumbersRoundTripAndNonFiniteBecomeNull) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{0.0, "0"},
               {-0.0, "0"},
               {1.0, "1"},
               {-2.5, "-2.5"},
               {0.1, "0.1"},
               {1.0 / 3.0, "0.3333333333333333"},
               {1e300, "1e+300"},
               {std::numeric_limits<double>::quiet_NaN(), "null"},
               {std::numeric_limits<double>::infinity(), "null"}};
  // Negative zero must lose its sign, and NaN and infinity become null because JSON has no literal
  // for them.
  for (const Case& c : cases) {
    std::string out;
    trace::appendJsonNumber(out, c.in);
    EXPECT_EQ(out, c.out);
  }
}

TEST(TraceJson, SinkWritesOneLinePerEvent) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  trace::setFrame(3);
  trace::setSink(trace::jsonLinesSink(f));
  trace::notify("PAUSE_GAME");
  trace::scene("MainMenuScene");
  // The sink writes to f, so it is removed before the file is read back and closed.
  trace::setSink({});
  // C requires a reposition or flush between writing a stream and reading it; this does both jobs,
  // returning to the start.
  std::rewind(f);
  char buf[256];
  std::string all;
  while (std::fgets(buf, sizeof buf, f)) all += buf;
  std::fclose(f);
  trace::setFrame(0);
  EXPECT_EQ(all,
            "{\"frame\":3,\"ev\":\"notify\",\"name\":\"PAUSE_GAME\"}\n"
            "{\"frame\":3,\"ev\":\"scene\",\"name\":\"MainMenuScene\"}\n");
}

}  // namespace
