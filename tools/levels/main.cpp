// vantorra-levels: proves that levels open stable and can be won by taps, and shows them.
//
//   vantorra-levels check [RANGE] [--fast] [--solutions FILE] [--replay FILE] [--jobs N]
//                         [--depth N] [--samples N] [--centres-only] [--assets DIR]
//   vantorra-levels sheet FILE.png [RANGE] [--jobs N] [--assets DIR] [--size WxH]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "level/item_types.h"
#include "level/levels.h"
#include "level_run.h"
#include "solutions.h"
#include "worker_pool.h"

namespace {

// When the search taps: the first tap half a second after the level opens, then one every 1.5 s,
// time for a cut or a shatter to play out before the next choice.
constexpr long kFirstTap = 30;
constexpr long kTapGap = 90;
// Stability: the level left alone for 10 s.
constexpr long kStillFrames = 600;
// How far a free object may creep while nobody touches the level (level units).
constexpr float kMaxDrift = 4.0f;
// How far an object may move from where its file puts it while the level settles before play.
constexpr float kMaxSettle = 6.0f;
// Search breadth: the most promising sequences kept per depth, and targets closer than this (window
// pixels) count as one.
constexpr size_t kBeam = 10;
constexpr int kSameTarget = 8;
// A gift showers at most five coins; a few more tries for one that rolls away from the first tap.
constexpr int kMaxCoinTaps = 8;

struct Options {
  std::string command;
  std::vector<int> levels;
  bool fast = false;
  std::string solutionsOut;
  std::string replay;
  std::string sheetFile;
  int jobs = defaultJobs();
  // Deep enough for the five-tap puzzles of the last chapters; a level stops at its first depth with
  // a win, so the extra depth costs only levels that have no shorter line.
  int depth = 6;
  int samples = 100;
  bool centresOnly = false;
  std::vector<std::string> assets;
  int width = 960;
  int height = 640;
};

int tapsBonus(int taps) {
  static const int kBonus[] = {2100, 1500, 1000, 600, 300, 100};
  if (taps < 0) return 0;
  if (taps < 6) return kBonus[taps];
  return taps < 10 ? 0 : -1000;
}

bool parseRange(const std::string& text, std::vector<int>& out) {
  std::istringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    int a = 0, b = 0;
    char dash = 0;
    std::istringstream p(part);
    if (!(p >> a)) return false;
    b = a;
    if (p >> dash) {
      if (dash != '-' || !(p >> b)) return false;
    }
    std::string rest;
    if (p >> rest) return false;
    if (a < 1 || b > 120 || a > b) return false;
    for (int n = a; n <= b; ++n) out.push_back(n);
  }
  return !out.empty();
}

void usage() {
  std::fprintf(
      stderr,
      "usage: vantorra-levels check [RANGE] [--fast] [--solutions FILE] [--replay FILE] [--jobs N]\n"
      "                             [--depth N] [--samples N] [--centres-only] [--assets DIR]\n"
      "       vantorra-levels sheet FILE.png [RANGE] [--jobs N] [--assets DIR] [--size WxH]\n"
      "RANGE: level numbers such as 1-24 or 1,3,5-7 (default 1-24)\n"
      "--depth N: the longest tap line searched (default 6)\n"
      "--fast: replay the solutions of --replay (every level needs one, and each must still win) and\n"
      "        test stability; no search\n"
      "--samples N: random tap lines per level for the share that wins (default 100, 0: none)\n"
      "--centres-only: tap pieces at their centres only (by default a wood board is also cut at a\n"
      "        third and two thirds of its length)\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
  if (argc < 2) return false;
  o.command = argv[1];
  if (o.command != "check" && o.command != "sheet") return false;
  int i = 2;
  if (o.command == "sheet") {
    if (argc < 3) return false;
    o.sheetFile = argv[2];
    i = 3;
  }
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--fast") {
      o.fast = true;
    } else if (a == "--centres-only") {
      o.centresOnly = true;
    } else if (a == "--samples") {
      if (!value(v)) return false;
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0 || n > 100000) return false;
      o.samples = static_cast<int>(n);
    } else if (a == "--solutions") {
      if (!value(o.solutionsOut)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      o.assets.push_back(v);
    } else if (a == "--jobs" || a == "--depth") {
      if (!value(v)) return false;
      const int n = std::atoi(v.c_str());
      if (n < 1 || n > 256) return false;
      (a == "--jobs" ? o.jobs : o.depth) = n;
    } else if (a == "--size") {
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 64 ||
          o.height < 64 || o.width > 4096 || o.height > 4096)
        return false;
    } else if (!a.empty() && a[0] != '-' && o.levels.empty()) {
      if (!parseRange(a, o.levels)) {
        std::fprintf(stderr, "bad range \"%s\"\n", a.c_str());
        return false;
      }
    } else {
      std::fprintf(stderr, "unknown argument \"%s\"\n", a.c_str());
      return false;
    }
  }
  if (o.levels.empty()) parseRange("1-24", o.levels);
  if (o.fast && o.replay.empty()) {
    std::fprintf(stderr, "--fast replays the committed solutions: give them with --replay FILE\n");
    return false;
  }
  return true;
}

class Progress {
 public:
  explicit Progress(bool on) : on_(on && isatty(STDERR_FILENO)) {}
  void show(const std::string& what, size_t done, size_t total) {
    if (!on_) return;
    std::fprintf(stderr, "\r%-60s %zu/%zu runs", what.c_str(), done, total);
    std::fflush(stderr);
  }
  void clear() {
    if (on_) std::fprintf(stderr, "\r%90s\r", "");
  }

 private:
  bool on_;
};

RunRequest baseRequest(const Options& o, int level) {
  RunRequest r;
  r.level = level;
  r.assets = o.assets;
  r.width = o.width;
  r.height = o.height;
  r.offCentreCuts = !o.centresOnly;
  return r;
}

std::string stabilityProblem(const RunResult& r) {
  if (!r.ok) return r.error.empty() ? "did not run" : r.error;
  std::string p;
  auto add = [&](const std::string& s) { p += (p.empty() ? "" : ", ") + s; };
  if (r.enemiesDied) add(std::to_string(r.enemiesDied) + " enemies died");
  if (r.othersDestroyed) add(std::to_string(r.othersDestroyed) + " objects broke or left");
  if (r.giftsOpened) add("a gift opened");
  if (r.settleDrift > kMaxSettle) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "settles out of place (%s moved %.0f units)", r.settleWorst.c_str(),
                  r.settleDrift);
    add(buf);
  }
  if (r.maxDrift > kMaxDrift) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "moves by itself (%.0f units)", r.maxDrift);
    add(buf);
  }
  return p;
}

struct Node {
  std::vector<ScriptedTap> taps;
  RunResult result;
};

struct LevelReport {
  int level = 0;
  std::string stable;  // empty: stable
  RunResult still;
  bool solved = false;
  std::vector<ScriptedTap> best;
  int bestScore = 0;
  int bestTaps = 0;
  int bestDepth = 0;   // wood and glass taps of the best line (coins not counted)
  int samples = 0;     // random lines played
  int randomWins = 0;  // of them, those that won
  std::string note;
};

bool better(const Node& a, const Node& b) {
  if (a.result.enemies != b.result.enemies) return a.result.enemies < b.result.enemies;
  return a.result.score > b.result.score;
}

bool isCoin(const TapTarget& t) { return t.material == MATERIAL_COIN; }

bool hasCoin(const RunResult& r) { return std::any_of(r.targets.begin(), r.targets.end(), isCoin); }

// The next tap of a sequence that already has `taps`: one every kTapGap frames from the opening.
RunRequest nextTap(const Options& o, int level, const Node& n, const TapTarget& t) {
  const long frame = n.result.openFrame + kFirstTap + static_cast<long>(n.taps.size()) * kTapGap;
  RunRequest r = baseRequest(o, level);
  r.taps = n.taps;
  r.taps.push_back({frame, t.x, t.y});
  r.targetsAtFrame = frame + kTapGap;
  r.framesAfterOpen = kStillFrames;
  return r;
}

// The moves a sequence can make next: its wood and glass targets, those closer than kSameTarget
// pixels to one already taken counted once.
std::vector<TapTarget> movesOf(const RunResult& r) {
  std::vector<TapTarget> seen;
  for (const TapTarget& t : r.targets) {
    if (isCoin(t)) continue;
    bool dup = false;
    for (const TapTarget& s : seen)
      dup = dup || (std::abs(s.x - t.x) < kSameTarget && std::abs(s.y - t.y) < kSameTarget);
    if (!dup) seen.push_back(t);
  }
  return seen;
}

// A sequence being played, and whose it is (a level, and a number of the caller's).
struct Line {
  int level = 0;
  int owner = 0;
  Node node;
};

// Plays one more tap of each line (given as its request). An opened gift's coins keep a level
// from being won until they are picked up, and picking one up costs the player nothing, so a line
// that leaves coins lying is followed by a tap on each coin before it is judged; a coin that
// cannot be reached is given up on after kMaxCoinTaps tries. Returns the judged lines in the
// order they were judged (each round of pick-ups after the one before).
std::vector<Line> playOneTap(const Options& o, std::vector<RunRequest> requests, std::vector<Line> owners,
                             Progress& progress, const std::string& what) {
  std::vector<Line> judged;
  for (int round = 0; !requests.empty() && round <= kMaxCoinTaps; ++round) {
    const std::string shown = what + (round ? " (coins)" : "");
    const std::vector<RunResult> results =
        runAll(requests, o.jobs, [&](size_t done) { progress.show(shown, done, requests.size()); });
    std::vector<RunRequest> coinRequests;
    std::vector<Line> coinOwners;
    for (size_t i = 0; i < results.size(); ++i) {
      const RunResult& r = results[i];
      if (!r.ok) continue;
      Line line = owners[i];
      line.node = Node{requests[i].taps, r};
      if (!r.won && hasCoin(r) && round < kMaxCoinTaps) {
        const TapTarget coin = *std::find_if(r.targets.begin(), r.targets.end(), isCoin);
        coinRequests.push_back(nextTap(o, line.level, line.node, coin));
        coinOwners.push_back(std::move(line));
      } else {
        judged.push_back(std::move(line));
      }
    }
    requests = std::move(coinRequests);
    owners = std::move(coinOwners);
  }
  return judged;
}

// Breadth-first over tap sequences, all levels together so that every core has work. A level stops
// at the first depth with a win; its best win there is the one with the highest total. Depth counts
// taps on wood and glass only (coins are picked up on the way, see playOneTap).
void search(const Options& o, std::vector<LevelReport>& reports, Progress& progress) {
  std::map<int, std::vector<Node>> frontier;
  for (LevelReport& rep : reports) {
    if (rep.still.ok) frontier[rep.level].push_back(Node{{}, rep.still});
  }
  for (int depth = 1; depth <= o.depth && !frontier.empty(); ++depth) {
    std::vector<RunRequest> requests;
    std::vector<Line> owners;
    for (auto& [level, nodes] : frontier) {
      std::sort(nodes.begin(), nodes.end(), better);
      if (nodes.size() > kBeam) nodes.resize(kBeam);
      for (const Node& n : nodes) {
        for (const TapTarget& t : movesOf(n.result)) {
          requests.push_back(nextTap(o, level, n, t));
          owners.push_back(Line{level, 0, {}});
        }
      }
    }
    if (requests.empty()) break;
    const std::string what =
        "searching depth " + std::to_string(depth) + " over " + std::to_string(frontier.size()) + " levels";
    std::map<int, std::vector<Node>> next;
    for (Line& line : playOneTap(o, std::move(requests), std::move(owners), progress, what)) {
      LevelReport& rep = *std::find_if(reports.begin(), reports.end(),
                                       [&](const LevelReport& x) { return x.level == line.level; });
      const RunResult& r = line.node.result;
      if (r.won) {
        const int total = r.score + tapsBonus(r.taps);
        if (!rep.solved || total > rep.bestScore + tapsBonus(rep.bestTaps)) {
          rep.solved = true;
          // A replay closes the lessons over the level first, as the player does.
          rep.best = r.lessonTaps;
          rep.best.insert(rep.best.end(), line.node.taps.begin(), line.node.taps.end());
          rep.bestScore = r.score;
          rep.bestTaps = r.taps;
          rep.bestDepth = depth;
        }
      } else {
        next[line.level].push_back(std::move(line.node));
      }
    }
    for (const LevelReport& rep : reports) {
      if (rep.solved) next.erase(rep.level);
    }
    frontier = std::move(next);
  }
  progress.clear();
}

// How exactly a level's taps must land: of o.samples sequences of as many taps as its best line,
// each tap a move picked at random (coins picked up on the way, as the search does), the share
// that wins. The picks are seeded by the level number, so the figure is the same on every run.
void sampleRandomLines(const Options& o, std::vector<LevelReport>& reports, Progress& progress) {
  std::vector<Line> live;
  std::map<int, std::mt19937> picks;
  int longest = 0;
  for (LevelReport& rep : reports) {
    if (!rep.solved || !rep.still.ok || rep.bestDepth < 1) continue;
    picks.emplace(rep.level, std::mt19937(static_cast<unsigned>(rep.level)));
    for (int k = 0; k < o.samples; ++k) live.push_back(Line{rep.level, rep.bestDepth, Node{{}, rep.still}});
    rep.samples = o.samples;
    longest = std::max(longest, rep.bestDepth);
  }
  for (int depth = 1; depth <= longest && !live.empty(); ++depth) {
    std::vector<RunRequest> requests;
    std::vector<Line> owners;
    for (Line& line : live) {
      const std::vector<TapTarget> moves = movesOf(line.node.result);
      if (moves.empty()) continue;  // nothing left to tap: this line has lost
      std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
      requests.push_back(nextTap(o, line.level, line.node, moves[pick(picks.at(line.level))]));
      owners.push_back(line);
    }
    live.clear();
    const std::string what = "random lines, tap " + std::to_string(depth);
    for (Line& line : playOneTap(o, std::move(requests), std::move(owners), progress, what)) {
      LevelReport& rep = *std::find_if(reports.begin(), reports.end(),
                                       [&](const LevelReport& x) { return x.level == line.level; });
      if (line.node.result.won) {
        ++rep.randomWins;
      } else if (depth < line.owner) {
        live.push_back(std::move(line));
      }
    }
  }
  progress.clear();
}

int runCheck(const Options& o) {
  Solutions committed;
  if (!o.replay.empty()) {
    std::ifstream in(o.replay);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", o.replay.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parseSolutions(text.str(), committed, error)) {
      std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), error.c_str());
      return 2;
    }
  }
  // The table reads the levels' thresholds through the same folders the workers search.
  for (auto it = o.assets.rbegin(); it != o.assets.rend(); ++it) {
    engine::FileUtils::sharedFileUtils()->addSearchPath(
        std::filesystem::absolute(*it).lexically_normal().string(), true);
  }
  Progress progress(true);
  std::vector<LevelReport> reports;
  std::vector<RunRequest> requests;
  for (int level : o.levels) {
    LevelReport rep;
    rep.level = level;
    reports.push_back(rep);
    RunRequest still = baseRequest(o, level);
    still.framesAfterOpen = kStillFrames;
    still.stopWhenWon = false;
    still.targetsAfterOpen = kFirstTap;
    requests.push_back(still);
  }
  // The replays of committed solutions run beside the stability runs.
  std::vector<int> replayed;
  for (int level : o.levels) {
    auto it = committed.find(level);
    if (it == committed.end()) continue;
    RunRequest r = baseRequest(o, level);
    r.taps = it->second;
    r.framesAfterOpen = kStillFrames;
    requests.push_back(r);
    replayed.push_back(level);
  }
  const std::vector<RunResult> results = runAll(
      requests, o.jobs, [&](size_t done) { progress.show("stability and replays", done, requests.size()); });
  progress.clear();
  for (size_t i = 0; i < reports.size(); ++i) {
    reports[i].still = results[i];
    reports[i].stable = stabilityProblem(results[i]);
  }
  for (size_t k = 0; k < replayed.size(); ++k) {
    const RunResult& r = results[reports.size() + k];
    LevelReport& rep = *std::find_if(reports.begin(), reports.end(),
                                     [&](const LevelReport& x) { return x.level == replayed[k]; });
    if (r.ok && r.won) {
      rep.solved = true;
      rep.best = committed[replayed[k]];
      rep.bestScore = r.score;
      rep.bestTaps = r.taps;
    } else {
      rep.note = "committed solution no longer wins";
    }
  }
  if (!o.fast) search(o, reports, progress);
  if (!o.fast && o.samples > 0) sampleRandomLines(o, reports, progress);

  std::printf("%5s %5s %3s  %-9s %4s %6s %6s %6s %6s %6s %5s %6s  %s\n", "level", "file", "bg", "stable",
              "taps", "score", "bonus", "total", "star2", "star3", "stars", "random", "result");
  int passed = 0, failed = 0;
  std::vector<std::string> stoppedWinning;
  for (LevelReport& rep : reports) {
    Levels* record = Levels::create();  // one reference, ours: released below
    int bg = 0, star2 = 0, star3 = 0;
    if (record) {
      record->setNextLevel(rep.level);
      bg = record->bg;
      star2 = record->star2;
      star3 = record->star3;
    }
    std::string outcome;
    bool ok = rep.stable.empty();
    if (!rep.stable.empty()) outcome = "unstable: " + rep.stable;
    if (!rep.note.empty()) {
      ok = false;
      outcome += (outcome.empty() ? "" : "; ") + rep.note;
      stoppedWinning.push_back(std::to_string(rep.level));
    }
    const bool needWin = !o.fast;
    if (needWin && !rep.solved && rep.note.empty()) {
      ok = false;
      outcome +=
          (outcome.empty() ? "" : "; ") + std::string("no win found in ") + std::to_string(o.depth) + " taps";
    }
    if (o.fast && !rep.solved && rep.note.empty()) {
      ok = false;
      outcome += (outcome.empty() ? "" : "; ") + std::string("no committed solution");
    }
    if (ok && outcome.empty()) outcome = "ok";
    const int total = rep.solved ? rep.bestScore + tapsBonus(rep.bestTaps) : 0;
    const int stars = !rep.solved ? 0 : total >= star3 ? 3 : total >= star2 ? 2 : 1;
    char random[16] = "-";
    if (rep.samples > 0) std::snprintf(random, sizeof random, "%.1f%%", 100.0 * rep.randomWins / rep.samples);
    if (rep.solved) {
      std::printf("%5d %5d %3d  %-9s %4d %6d %6d %6d %6d %6d %5d %6s  %s\n", rep.level,
                  Levels::fileNumberOfLevel(rep.level), bg, rep.stable.empty() ? "yes" : "NO", rep.bestTaps,
                  rep.bestScore, tapsBonus(rep.bestTaps), total, star2, star3, stars, random,
                  outcome.c_str());
    } else {
      std::printf("%5d %5d %3d  %-9s %4s %6s %6s %6s %6d %6d %5s %6s  %s\n", rep.level,
                  Levels::fileNumberOfLevel(rep.level), bg, rep.stable.empty() ? "yes" : "NO", "-", "-", "-",
                  "-", star2, star3, "-", random, outcome.c_str());
    }
    if (record) record->release();
    (ok ? passed : failed) += 1;
  }
  if (!stoppedWinning.empty()) {
    std::string list;
    for (const std::string& s : stoppedWinning) list += (list.empty() ? "" : ", ") + s;
    std::printf("solutions that stopped winning: levels %s\n", list.c_str());
  }
  std::printf("%d passed, %d failed\n", passed, failed);

  if (!o.solutionsOut.empty()) {
    std::ofstream out(o.solutionsOut);
    out << "# Winning taps per level, for vantorra-headless --level N --seed 1 <taps>; written by\n"
           "# vantorra-levels check --solutions. The fast check replays every line.\n";
    for (const LevelReport& rep : reports) {
      if (!rep.solved) continue;
      out << solutionLine(rep.level, rep.best) << "   # file " << Levels::fileNumberOfLevel(rep.level)
          << ", score " << rep.bestScore << " + " << tapsBonus(rep.bestTaps) << " for " << rep.bestTaps
          << " taps\n";
    }
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", o.solutionsOut.c_str());
      return 2;
    }
  }
  return failed == 0 ? 0 : 1;
}

int runSheet(const Options& o) {
  char dirTemplate[] = "/tmp/vantorra-levels-XXXXXX";
  const char* dir = mkdtemp(dirTemplate);
  if (!dir) {
    std::fprintf(stderr, "no temporary folder\n");
    return 2;
  }
  std::vector<RunRequest> requests;
  for (int level : o.levels) {
    RunRequest r = baseRequest(o, level);
    r.screenshot = std::string(dir) + "/level" + std::to_string(level) + ".png";
    r.framesAfterOpen = 0;
    requests.push_back(r);
  }
  Progress progress(true);
  const std::vector<RunResult> results =
      runAll(requests, o.jobs, [&](size_t done) { progress.show("pictures", done, requests.size()); });
  progress.clear();
  std::vector<SheetCell> cells;
  int failed = 0;
  for (size_t i = 0; i < requests.size(); ++i) {
    SheetCell cell;
    cell.label =
        "L" + std::to_string(o.levels[i]) + " F" + std::to_string(Levels::fileNumberOfLevel(o.levels[i]));
    std::string error;
    if (results[i].ok) {
      if (auto img = engine::loadImageFile(requests[i].screenshot, error)) cell.picture = std::move(*img);
    }
    if (cell.picture.width == 0) {
      std::fprintf(stderr, "level %d: no picture (%s)\n", o.levels[i],
                   results[i].ok ? error.c_str() : results[i].error.c_str());
      ++failed;
    }
    std::remove(requests[i].screenshot.c_str());
    cells.push_back(std::move(cell));
  }
  rmdir(dir);
  const int columns = cells.size() <= 4 ? static_cast<int>(cells.size()) : cells.size() <= 9 ? 3 : 4;
  const engine::DecodedImage sheet = composeSheet(cells, columns, 320);
  std::string error;
  if (!engine::writePng(sheet, o.sheetFile, error)) {
    std::fprintf(stderr, "cannot write %s: %s\n", o.sheetFile.c_str(), error.c_str());
    return 2;
  }
  std::printf("%s: %zu levels, %d without a picture\n", o.sheetFile.c_str(), cells.size(), failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) {
    usage();
    return 2;
  }
  return o.command == "check" ? runCheck(o) : runSheet(o);
}
