/*
 * Turns the scanned source roots into built asset files, redoing only the units whose hash, output
 * list or output files no longer match the cache of the last run. Hashing runs on one thread and
 * decides what is dirty; a thread pool then builds images, fonts, copies and sheet frames, and a
 * second pool run packs the sheets from those frames. Each unit's state sits in one vector that
 * the tasks refer to, and errors from the threads meet in one report behind a mutex. At the end a
 * new cache is written and outputs of units that have gone are deleted.
 */
#include "builder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "font_baker.h"
#include "font_description.h"
#include "hash.h"
#include "sheet_packer.h"
#include "source_scan.h"
#include "svg_raster.h"
#include "text_file.h"
#include "texture_writer.h"

namespace fs = std::filesystem;

namespace assets {

namespace {

// Bump when the output of an unchanged source changes in a way the binary's hash would not show.
constexpr const char* kFormatVersion = "vantorra-assets format 2";

// The size test comes first because the subtraction after it would wrap around for a string
// shorter than the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What the last run knew of one unit. The output names are relative to the output folder, and the
// hash may also be the word "failed", which run() writes for a unit it could not build.
struct CacheEntry {
  std::string hash;
  std::vector<std::string> outputs;
};

// One line per unit: id TAB hash TAB output TAB output ...
std::map<std::string, CacheEntry> loadCache(const fs::path& file) {
  std::map<std::string, CacheEntry> cache;
  std::ifstream in(file);
  std::string line;
  // A cache file that does not exist gives no lines and so an empty map, which makes every unit
  // dirty: a first build needs no special case.
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
    // A line needs at least an id and a hash. One with just those two is valid and gives an entry
    // without outputs; an empty or cut-off line is skipped, so its unit is simply built again.
    if (f.size() < 2) continue;
    CacheEntry e{f[1], {f.begin() + 2, f.end()}};
    cache[f[0]] = std::move(e);
  }
  return cache;
}

// Writes the format loadCache reads. Tab and newline are the separators and nothing escapes them,
// so ids and output names must not contain either. The map is sorted by id, so the same state
// gives the same text.
bool saveCache(const fs::path& file, const std::map<std::string, CacheEntry>& cache, std::string& error) {
  std::string text;
  for (const auto& [id, e] : cache) {
    text += id + "\t" + e.hash;
    for (const std::string& o : e.outputs) text += "\t" + o;
    text += "\n";
  }
  return writeFile(file.string(), text.data(), text.size(), error);
}

// Runs tasks on `jobs` threads; `label(i)` names task i on the progress line.
class TaskPool {
 public:
  // Progress needs a terminal as well as the option, since the carriage return and erase codes
  // would only clutter a log or a pipe.
  TaskPool(int jobs, bool progress) : jobs_(jobs), progress_(progress && isatty(STDOUT_FILENO)) {}

  // Returns once all tasks have ended. `labels` must be as long as `tasks`, and `done` belongs to
  // the caller so that the count carries on over several calls. A task must report failure by
  // itself: an exception that leaves a thread ends the process.
  void run(const std::vector<std::function<void()>>& tasks, const std::vector<std::string>& labels, int& done,
           int total) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
      // fetch_add hands each index to exactly one thread, so long and short tasks even out. With 3
      // tasks on 2 threads the indices 0, 1 and 2 are worked on, and the threads that draw 3 and 4
      // stop.
      for (size_t i; (i = next.fetch_add(1)) < tasks.size();) {
        tasks[i]();
        // Taken after the task has run, so the work itself is parallel and only the counter and
        // the printed line are serialised.
        std::lock_guard<std::mutex> lock(mu_);
        ++done;
        if (progress_) {
          std::printf("\r\033[K[assets] %d/%d %s", done, total, labels[i].c_str());
          std::fflush(stdout);
        }
      }
    };
    std::vector<std::thread> threads;
    // The calling thread is one of the n workers: 8 jobs for 3 tasks give n = 3 and two extra
    // threads. Without tasks n is 1 and the worker returns at once.
    int n = std::max(1, std::min<int>(jobs_, static_cast<int>(tasks.size())));
    for (int t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    // Joining also makes everything the tasks wrote visible to the caller, which is why run() can
    // read the unit states afterwards without a lock.
    for (std::thread& t : threads) t.join();
  }

  void endLine() {
    if (progress_) std::printf("\r\033[K");
  }

 private:
  int jobs_;
  bool progress_;
  std::mutex mu_;
};

// The working state of one unit through a whole run. Tasks keep references to it, so the vector
// that holds these must not be resized once tasks exist.
struct UnitState {
  // Points into the scan result, which has to live as long as the states.
  const BuildUnit* unit = nullptr;
  std::string hash;
  bool dirty = false;
  bool failed = false;
  FontDescription font;            // fonts: parsed while hashing
  std::vector<SheetFrame> frames;  // sheets: filled by the raster tasks
};

// Does one build. The options are held by reference and must outlive the object, and the report
// and hashes it gathers belong to a single run.
class Builder {
 public:
  explicit Builder(const BuildOptions& o) : opt_(o), out_(o.outDir) {}

  BuildReport run();

 private:
  // May be called from any worker, and by several frames of the same sheet at once, so both the
  // flag and the list are changed under the lock.
  void fail(UnitState& s, const std::string& what) {
    std::lock_guard<std::mutex> lock(mu_);
    s.failed = true;
    report_.errors.push_back(what);
  }
  void warn(const std::string& what) {
    std::lock_guard<std::mutex> lock(mu_);
    report_.warnings.push_back(what);
  }
  std::string hashUnit(UnitState& s, const ScanResult& scan);
  std::string fileHash(const std::string& path);
  void buildImage(UnitState& s);
  void buildCopy(UnitState& s);
  void buildFont(UnitState& s);
  void loadFrame(UnitState& s, size_t i);
  void packAndWrite(UnitState& s);
  std::string outPath(const std::string& name) const { return (out_ / name).string(); }

  const BuildOptions& opt_;
  fs::path out_;
  BuildReport report_;
  std::mutex mu_;
  // TTF path to content hash, so that fonts sharing a TTF read it once. It has no lock because
  // only hashUnit uses it, before the pool starts.
  std::map<std::string, std::string> ttfHashes_;
};

// An unreadable file gives a fixed word instead of an error. The font's hash then differs from
// that of a good build, the unit becomes dirty, and bakeFont reports the real problem.
std::string Builder::fileHash(const std::string& path) {
  std::string bytes;
  if (!readWhole(path, bytes)) return "unreadable";
  return Hasher().add(bytes).hex();
}

// Computes the unit's hash from everything its output depends on. For a font it also fills s.font,
// which buildFont needs later, so it must run before any task. On failure it marks the unit as
// failed and returns an empty string.
std::string Builder::hashUnit(UnitState& s, const ScanResult& scan) {
  const BuildUnit& u = *s.unit;
  Hasher h;
  h.add(kFormatVersion).add(opt_.toolIdentity).add(u.id);
  for (const SourceFile& f : u.inputs) {
    std::string bytes;
    if (!readWhole(f.path, bytes)) {
      fail(s, f.path + ": cannot read");
      return "";
    }
    // The name goes in beside the bytes, so renaming a sheet frame causes a rebuild even though
    // its picture is the same.
    h.add(f.name).add(bytes);
  }
  // A font also depends on its glyph set and its TTF, which are found only by parsing the
  // description, so they are added to the hash here.
  if (u.kind == UnitKind::Font) {
    std::string text, error;
    readWhole(u.inputs[0].path, text);
    if (!parseFontDescription(u.name, text, s.font, error)) {
      fail(s, u.inputs[0].path + ": " + error);
      return "";
    }
    // A relative TTF path counts from the folder of the description, not from the directory the
    // tool was started in.
    if (fs::path(s.font.ttf).is_relative())
      s.font.ttf = (fs::path(u.inputs[0].path).parent_path() / s.font.ttf).string();
    auto set = scan.glyphSets.find(s.font.glyphSet);
    std::string setText;
    if (set == scan.glyphSets.end() || !readWhole(set->second, setText)) {
      fail(s, u.inputs[0].path + ": no glyph set \"" + s.font.glyphSet + "\" (fonts/" + s.font.glyphSet +
                  ".glyphs)");
      return "";
    }
    if (!parseGlyphSet(setText, s.font.codepoints, error)) {
      fail(s, set->second + ": " + error);
      return "";
    }
    auto known = ttfHashes_.find(s.font.ttf);
    if (known == ttfHashes_.end()) known = ttfHashes_.emplace(s.font.ttf, fileHash(s.font.ttf)).first;
    h.add(setText).add(s.font.ttf).add(known->second);
  }
  return h.hex();
}

// Fills frame i only. The tasks of one sheet can run at the same time without a lock because run()
// has already sized the vector and each index has one task.
void Builder::loadFrame(UnitState& s, size_t i) {
  const SourceFile& f = s.unit->inputs[i];
  SheetFrame& frame = s.frames[i];
  frame.name = f.name;
  std::string error;
  bool ok = endsWith(f.path, ".svg") ? rasterizeSvg(f.path, frame.image, error)
                                     : readPng(f.path, frame.image, error);
  if (!ok) fail(s, f.path + ": " + error);
}

// Runs in the second phase, when all the sheet's frames are decoded. It consumes them, so it can
// run only once for a unit.
void Builder::packAndWrite(UnitState& s) {
  PackedSheet sheet;
  std::string error;
  if (!packSheet(std::move(s.frames), sheet, error)) {
    fail(s, "sheet \"" + s.unit->name + "\": " + error);
    return;
  }
  // Drops what is left of the frames now, so a finished sheet does not hold on to them while
  // others are packed.
  s.frames.clear();
  const std::string texture = s.unit->name + ".pvr.ccz";
  std::string plist = framePlistXml(sheet, texture);
  // The plist is written only if the texture was, and it names that texture, so both use the same
  // string.
  if (!writeImageFile(sheet.page, outPath(texture), error) ||
      !writeFile(outPath(s.unit->name + ".plist"), plist.data(), plist.size(), error))
    fail(s, "sheet \"" + s.unit->name + "\": " + error);
}

void Builder::buildImage(UnitState& s) {
  const SourceFile& src = s.unit->inputs[0];
  const std::string& output = s.unit->name;
  std::string error;
  Image img;
  // The unit's name is the full output file name. A source logo.png for the output logo.png is
  // copied byte for byte, while logo.svg for logo.png is rasterised below.
  if (fs::path(src.path).filename().string() == output) {
    buildCopy(s);  // a ready picture in its final format
    return;
  }
  bool ok = false;
  if (endsWith(src.path, ".svg"))
    ok = rasterizeSvg(src.path, img, error);
  else if (endsWith(src.path, ".png"))
    ok = readPng(src.path, img, error);
  else
    error = "only SVG and PNG sources can be converted";
  if (ok) ok = writeImageFile(img, outPath(output), error);
  if (!ok) fail(s, src.path + ": " + error);
}

void Builder::buildCopy(UnitState& s) {
  std::string bytes, error;
  const SourceFile& src = s.unit->inputs[0];
  if (!readWhole(src.path, bytes)) return fail(s, src.path + ": cannot read");
  if (!writeFile(outPath(s.unit->name), bytes.data(), bytes.size(), error)) fail(s, error);
}

void Builder::buildFont(UnitState& s) {
  BakedFont baked;
  std::string error;
  if (!bakeFont(s.font, baked, error)) return fail(s, s.unit->inputs[0].path + ": " + error);
  // Missing glyphs are a warning and the font is still written. Since only a bake can find them, a
  // later run that finds the font up to date does not repeat the warning.
  if (!baked.missing.empty()) {
    std::string list;
    // At most 12 code points are spelled out: with 15 missing, the text gives the count 15, twelve
    // codes and then dots.
    for (size_t i = 0; i < baked.missing.size() && i < 12; ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(baked.missing[i]));
      list += buf;
    }
    if (baked.missing.size() > 12) list += " ...";
    warn(s.unit->name + ": the TTF has no glyph for " + std::to_string(baked.missing.size()) +
         " code point(s) of the set:" + list);
  }
  if (!writeImageFile(baked.page, outPath(fontPageFile(s.unit->name)), error) ||
      !writeFile(outPath(s.unit->name + ".fnt"), baked.fnt.data(), baked.fnt.size(), error))
    fail(s, s.unit->name + ": " + error);
}

BuildReport Builder::run() {
  std::error_code ec;
  fs::create_directories(out_, ec);
  if (ec) {
    report_.errors.push_back("cannot create " + out_.string() + ": " + ec.message());
    return report_;
  }
  ScanResult scan = scanSources(opt_.roots);
  // This replaces the list, so it has to come before hashUnit, whose errors are added to it. Scan
  // errors do not stop the units that were found.
  report_.errors = scan.errors;
  std::map<std::string, CacheEntry> cache = loadCache(out_ / kCacheFile);

  std::vector<UnitState> states(scan.units.size());
  for (size_t i = 0; i < scan.units.size(); ++i) {
    UnitState& s = states[i];
    s.unit = &scan.units[i];
    s.hash = hashUnit(s, scan);
    if (s.failed) continue;
    auto it = cache.find(s.unit->id);
    // A unit is up to date when its hash and output list match the cache and all its outputs still
    // exist. Only existence is tested, so a deleted output is rebuilt but an edited one goes
    // unnoticed.
    bool fresh = it != cache.end() && it->second.hash == s.hash && it->second.outputs == s.unit->outputs;
    if (fresh)
      for (const std::string& o : s.unit->outputs) fresh = fresh && fs::exists(out_ / o, ec);
    s.dirty = !fresh;
  }

  // Phase 1 decodes and rasterises every source and writes everything but the sheets; phase 2
  // packs and encodes the sheets, whose frames are all in memory by then.
  std::vector<std::function<void()>> tasks;
  std::vector<std::string> labels;
  std::vector<UnitState*> sheets;
  for (UnitState& s : states) {
    if (!s.dirty || s.failed) continue;
    switch (s.unit->kind) {
      case UnitKind::Sheet:
        // Sized before the first task is made, because loadFrame writes to its element from
        // another thread.
        s.frames.resize(s.unit->inputs.size());
        for (size_t i = 0; i < s.unit->inputs.size(); ++i) {
          tasks.push_back([this, &s, i] { loadFrame(s, i); });
          labels.push_back(s.unit->name + "/" + s.unit->inputs[i].name);
        }
        sheets.push_back(&s);
        break;
      case UnitKind::Image:
        tasks.push_back([this, &s] { buildImage(s); });
        labels.push_back(s.unit->name);
        break;
      case UnitKind::Font:
        tasks.push_back([this, &s] { buildFont(s); });
        labels.push_back(s.unit->name + ".fnt");
        break;
      case UnitKind::Copy:
        tasks.push_back([this, &s] { buildCopy(s); });
        labels.push_back(s.unit->name);
        break;
    }
  }
  // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one.
  int jobs = opt_.jobs > 0 ? opt_.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  TaskPool pool(jobs, opt_.progress);
  // Sheets are counted from the start so that the total does not jump between phases: 10 frames in
  // 2 sheets plus 3 images make 13 tasks and a total of 15.
  int done = 0, total = static_cast<int>(tasks.size() + sheets.size());
  pool.run(tasks, labels, done, total);
  std::vector<std::function<void()>> packs;
  std::vector<std::string> packLabels;
  for (UnitState* s : sheets) {
    // One bad frame keeps its whole sheet from being packed, while the other sheets go on.
    if (s->failed) continue;
    packs.push_back([this, s] { packAndWrite(*s); });
    packLabels.push_back(s->unit->name + ".plist");
  }
  pool.run(packs, packLabels, done, total);
  pool.endLine();

  // The new cache: every unit that is now up to date. A unit that failed keeps no entry, so it
  // is tried again next time.
  std::map<std::string, CacheEntry> next;
  std::set<std::string> current;
  for (UnitState& s : states) {
    // Outputs of failed units are included too, so the clean-up below cannot delete a file that a
    // present unit still claims.
    for (const std::string& o : s.unit->outputs) current.insert(o);
    if (s.failed) continue;
    next[s.unit->id] = {s.hash, s.unit->outputs};
    if (s.dirty)
      ++report_.built;
    else
      ++report_.upToDate;
  }
  // Handles old entries whose unit was not brought up to date: it either failed this time or has
  // no source any more. Only the second kind loses its files.
  for (const auto& [id, e] : cache) {
    if (next.count(id)) continue;
    bool stillSource = false;
    for (const UnitState& s : states) stillSource = stillSource || s.unit->id == id;
    if (stillSource) {
      // A unit that failed this time: remember its outputs so they are cleaned up if its
      // source goes away later.
      next[id] = {"failed", e.outputs};
      continue;
    }
    for (const std::string& o : e.outputs) {
      if (current.count(o)) continue;
      // Only names from the cache are ever deleted. remove returns false for a file that is
      // already gone, so the count covers real deletions.
      if (fs::remove(out_ / o, ec)) ++report_.removed;
    }
  }
  std::string error;
  // Saved last, so a run that is cut short leaves the old cache and its changed units are built
  // again.
  if (!saveCache(out_ / kCacheFile, next, error)) report_.errors.push_back(error);
  // Threads finish in any order; the report should not.
  std::sort(report_.errors.begin(), report_.errors.end());
  std::sort(report_.warnings.begin(), report_.warnings.end());
  return report_;
}

}  // namespace

BuildReport runBuild(const BuildOptions& options) {
  Builder b(options);
  return b.run();
}

std::string selfIdentity() {
  std::string bytes;
  // The link to the running program exists on Linux. Where it cannot be read the identity is a
  // constant, and then only kFormatVersion can mark a change in the tool's output.
  if (!readWhole("/proc/self/exe", bytes)) return "unknown";
  return Hasher().add(bytes).hex();
}

}  // namespace assets
