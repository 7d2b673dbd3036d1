// The recipe reader. Every fault is a Diagnostic with its line; parsing carries on with the next
// line so that one run shows all the mistakes of a file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "synth.h"

namespace synth {

std::string Diagnostic::text() const { return file + ":" + std::to_string(line) + ": " + message; }

namespace {

// Also what ends a file that includes itself: the main text has depth 0, and an include met at
// depth 8 is refused.
constexpr int kMaxIncludeDepth = 8;
constexpr int kMaxRepeat = 256;
constexpr double kMaxSeconds = 600.0;

// Splits at white space, but a word that begins with a quote runs to the closing quote, blanks
// included, and keeps both quotes so that the include statement can check for them. A quote inside
// a word has no special meaning.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        // An unclosed quote takes the rest of the line as one word, without a closing quote, which
        // the include statement then rejects.
        words.push_back(line.substr(i));
        break;
      }
      words.push_back(line.substr(i, end - i + 1));
      i = end + 1;
      continue;
    }
    size_t j = i;
    while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
    words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// A comment starts with a "#" at the start of a word, so that sharps (F#4) stay notes.
std::string stripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
      return line.substr(0, i);
  }
  return line;
}

// Accepts the text only when it is a number to its last character, so "5s" fails. `out` may still
// have been written in that case, so callers must ignore it when the result is false.
bool parseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // std::from_chars does not take a leading plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also reads "inf" and "nan"; they are refused here, because a NaN would slip through
  // the range checks of the callers, where comparisons with it are false.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Whole numbers only: "2.5" stops at the point and fails, and a value too large for an int fails
// through `ec`. The plus sign allows transpositions such as "@+5".
bool parseInt(std::string_view text, int& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Trying the note first is unambiguous, since notes begin with a capital A to G and decimal
// numbers do not. Plain numbers must lie strictly between 0 and 20000 Hz.
bool parsePitch(std::string_view text, double& out) {
  if (noteFrequency(text, out)) return true;
  return parseNumber(text, out) && out > 0.0 && out < 20000.0;
}

// "A" or "A>B"; each side read by `one`.
template <typename F>
bool parseSweep(std::string_view text, Sweep& out, F one) {
  // "880>440" sets `from` to 880 and `to` to 440; a single value sets both, so nothing moves. The
  // split is at the first arrow, so in "1>2>3" the right side is "2>3" and fails as a number. A
  // failure on the right leaves `from` already changed.
  const size_t arrow = text.find('>');
  if (arrow == std::string_view::npos) {
    if (!one(text, out.from)) return false;
    out.to = out.from;
    return true;
  }
  return one(text.substr(0, arrow), out.from) && one(text.substr(arrow + 1), out.to);
}

// Reads one recipe in two stages. parseText goes through the lines, calls itself for includes and
// fills the recipe; finish then checks what can only be judged once everything is known. Faults go
// into the shared error list, and reading continues after them, so the recipe may be half filled
// and is usable only when no error was added.
class Parser {
 public:
  Parser(Recipe& recipe, std::vector<Diagnostic>& errors, IncludeLoader loader, void* context,
         std::string* sources)
      : recipe_(recipe), errors_(errors), loader_(loader), context_(context), sources_(sources) {}

  void parseText(const std::string& text, const std::string& name, int depth);
  void finish(const std::string& name);

 private:
  // Uses the current file and line, which parseText must therefore have set before a statement or
  // grid line is handled.
  void error(const std::string& message) { errors_.push_back({file_, line_, message}); }
  void statement(const std::vector<std::string>& words, int depth);
  bool applyParams(VoiceParams& voice, const std::vector<std::string>& words, size_t first);
  bool applyParam(VoiceParams& voice, const std::string& key, const std::string& value);
  void gridLine(const std::string& line);
  void composedPattern(const std::vector<std::string>& words);
  bool parseStep(const std::string& token, Step& step);
  bool oneNumber(const std::vector<std::string>& words, double& out, double lo, double hi);
  bool busParams(const std::vector<std::string>& words,
                 std::initializer_list<std::pair<const char*, float*>> keys);

  Recipe& recipe_;
  std::vector<Diagnostic>& errors_;
  IncludeLoader loader_;
  void* context_;
  std::string* sources_;
  std::string file_;
  int line_ = 0;
  // Points into recipe_.patterns while grid lines may follow. parseText clears it before handling
  // another statement, so the pattern table does not change while the pointer is in use.
  Pattern* openPattern_ = nullptr;
  std::string openPatternName_;
  struct Reference {
    std::string name;
    std::string file;
    int line;
  };
  // Sections may name patterns, and songs may name sections, that are defined further down. The
  // names are kept with their place so that finish can report the right line.
  std::vector<Reference> sectionRefs_;
  std::vector<Reference> songRefs_;
};

void Parser::parseText(const std::string& text, const std::string& name, int depth) {
  // Collects the name and text of the recipe and of its includes, in reading order, so that a
  // change in an included file shows up in the result too.
  if (sources_) {
    *sources_ += name;
    *sources_ += '\n';
    *sources_ += text;
    *sources_ += '\n';
  }
  // An include calls this method again from within a line. The file name must be restored
  // afterwards, or later errors and relative includes of the outer file would refer to the inner
  // one.
  const std::string savedFile = file_;
  const int savedLine = line_;
  file_ = name;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    line_ = ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = stripComment(raw);
    const auto words = splitWords(line);
    // Blank and comment lines are skipped before the open pattern is closed, so they may stand
    // between the grid lines of one pattern.
    if (words.empty()) continue;
    if (words[0].front() == '|') {
      // Receives the text rather than the words, because bars may touch their steps, as in "|C4
      // D4|", where splitting at blanks would not separate them.
      gridLine(line);
      continue;
    }
    openPattern_ = nullptr;
    statement(words, depth);
  }
  // A pattern opened in an included file cannot be continued by grid lines in the file that
  // included it.
  openPattern_ = nullptr;
  file_ = savedFile;
  line_ = savedLine;
}

// Reads statements of the form "tempo 120". Both limits are allowed values, and `out` is written
// only on success, so a faulty line leaves the recipe's earlier setting in place.
bool Parser::oneNumber(const std::vector<std::string>& words, double& out, double lo, double hi) {
  if (words.size() != 2) {
    error("'" + words[0] + "' takes one number");
    return false;
  }
  double v;
  if (!parseNumber(words[1], v) || v < lo || v > hi) {
    std::ostringstream msg;
    msg << "'" << words[0] << "' needs a number from " << lo << " to " << hi << ", not '" << words[1] << "'";
    error(msg.str());
    return false;
  }
  out = v;
  return true;
}

// Reads the key=value words of "reverb" and "delay" into the given fields. Without such words it
// succeeds, so a bare "reverb" turns the effect on with the current settings. Good values are
// stored even when another word is faulty; the reported error makes the recipe fail anyway.
bool Parser::busParams(const std::vector<std::string>& words,
                       std::initializer_list<std::pair<const char*, float*>> keys) {
  bool ok = true;
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t eq = words[i].find('=');
    bool known = false;
    if (eq != std::string::npos) {
      const std::string key = words[i].substr(0, eq);
      for (const auto& [name, target] : keys) {
        if (key != name) continue;
        known = true;
        double v;
        if (!parseNumber(words[i].substr(eq + 1), v) || v < 0.0 || v > 10.0) {
          error("'" + key + "' of '" + words[0] + "' needs a number from 0 to 10");
          ok = false;
        } else {
          *target = static_cast<float>(v);
        }
      }
    }
    if (!known) {
      error("'" + words[0] + "' does not know '" + words[i] + "'");
      ok = false;
    }
  }
  return ok;
}

// Handles one statement, of which `words` holds at least the first word. Instruments must be
// defined before they are used, as must the parts of a composed pattern; sections and songs may
// refer to later definitions.
void Parser::statement(const std::vector<std::string>& words, int depth) {
  const std::string& word = words[0];
  double v = 0.0;
  if (word == "include") {
    // The shortest valid form is one character between quotes, hence the minimum of 3; an empty
    // name is refused.
    if (words.size() != 2 || words[1].size() < 3 || words[1].front() != '"' || words[1].back() != '"') {
      error("include needs one quoted file name");
      return;
    }
    if (depth >= kMaxIncludeDepth) {
      error("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
      return;
    }
    const std::string path = words[1].substr(1, words[1].size() - 2);
    std::string text, name;
    // Without a loader an include is reported as unreadable. The loader also returns the full name
    // of the file, which becomes the base for includes nested inside it.
    if (!loader_ || !loader_(file_, path, text, name, context_)) {
      error("cannot read include '" + path + "'");
      return;
    }
    parseText(text, name, depth + 1);
  } else if (word == "instrument") {
    if (words.size() < 2 || words[1].find('=') != std::string::npos) {
      error("instrument needs a name");
      return;
    }
    VoiceParams voice;
    size_t first = 2;
    // "like=" counts as a base only directly after the name. The base is copied, so redefining it
    // later does not change this instrument, and the words that follow override the copied values.
    if (words.size() > 2 && words[2].rfind("like=", 0) == 0) {
      const std::string base = words[2].substr(5);
      auto it = recipe_.instruments.find(base);
      if (it == recipe_.instruments.end()) {
        error("unknown instrument '" + base + "'");
        return;
      }
      voice = it->second;
      first = 3;
    }
    // Stored only when every parameter was accepted. A faulty instrument therefore stays unknown,
    // and statements that use it are reported too. A second definition of the same name replaces
    // the first.
    if (applyParams(voice, words, first)) recipe_.instruments[words[1]] = voice;
  } else if (word == "tone") {
    // "tone a+b key=value" sounds both instruments with the same parameters on top.
    std::vector<Tone> layers(1);
    size_t first = 1;
    // A second word without "=" is a list of instruments; otherwise the tone starts from the
    // default voice, the one element created above.
    if (words.size() > 1 && words[1].find('=') == std::string::npos) {
      layers.clear();
      for (const std::string& name : splitLayers(words[1])) {
        auto it = recipe_.instruments.find(name);
        if (it == recipe_.instruments.end()) {
          error("unknown instrument '" + name + "'");
          return;
        }
        layers.push_back({it->second, line_});
      }
      first = 2;
    }
    for (Tone& tone : layers) {
      tone.line = line_;
      // Leaving at the first faulty layer avoids repeating the same message for the others. Tones
      // are added in a separate loop below, so a faulty statement adds none of its layers.
      if (!applyParams(tone.voice, words, first)) return;
    }
    for (const Tone& tone : layers) recipe_.tones.push_back(tone);
  } else if (word == "peak") {
    if (oneNumber(words, v, -60.0, 0.0)) recipe_.peakDb = static_cast<float>(v);
  } else if (word == "loudness") {
    if (oneNumber(words, v, -60.0, 0.0)) recipe_.loudnessDb = static_cast<float>(v);
  } else if (word == "length") {
    if (oneNumber(words, v, 0.01, kMaxSeconds)) recipe_.length = v;
  } else if (word == "seed") {
    // The limit is the largest 32-bit unsigned value, which a double holds exactly. Fractions are
    // cut off.
    if (oneNumber(words, v, 0.0, 4294967295.0)) recipe_.seed = static_cast<uint32_t>(v);
  } else if (word == "tempo") {
    if (oneNumber(words, v, 20.0, 400.0)) recipe_.tempo = v;
  } else if (word == "swing") {
    if (oneNumber(words, v, 0.5, 0.8)) recipe_.swing = v;
  } else if (word == "steps") {
    // Becomes the resolution of patterns opened after this line; earlier ones have already copied
    // the old value.
    if (oneNumber(words, v, 1.0, 64.0)) recipe_.steps = static_cast<int>(v);
  } else if (word == "reverb") {
    if (busParams(words,
                  {{"room", &recipe_.room}, {"damp", &recipe_.roomDamp}, {"tail", &recipe_.reverbTail}}))
      recipe_.hasReverb = true;
  } else if (word == "delay") {
    if (busParams(words, {{"time", &recipe_.delayTime},
                          {"feedback", &recipe_.delayFeedback},
                          {"damp", &recipe_.delayDamp}})) {
      // busParams allows 0 to 10 for each key, which is too wide here. The check looks at the
      // stored values, so settings left over from earlier lines or defaults count as well.
      if (recipe_.delayTime < 0.01f || recipe_.delayFeedback > 0.95f) {
        error("delay needs time of at least 0.01 and feedback of at most 0.95");
        return;
      }
      recipe_.hasDelay = true;
    }
  } else if (word == "pattern") {
    // An equals sign standing alone as third or fourth word marks a pattern put together from
    // others: "pattern B = A@5" or "pattern B lead = A@5".
    if ((words.size() >= 3 && words[2] == "=") || (words.size() >= 4 && words[3] == "=")) {
      composedPattern(words);
      return;
    }
    if (words.size() < 3 || words.size() > 4) {
      error("pattern needs a name and an instrument (and optionally res=N)");
      return;
    }
    // Unlike instruments and sections, a pattern cannot be redefined.
    if (recipe_.patterns.count(words[1])) {
      error("pattern '" + words[1] + "' is defined twice");
      return;
    }
    Pattern p;
    p.instrument = words[2];
    p.res = recipe_.steps;
    p.file = file_;
    p.line = line_;
    for (const std::string& name : splitLayers(p.instrument)) {
      if (!recipe_.instruments.count(name)) {
        error("unknown instrument '" + name + "'");
        return;
      }
    }
    if (words.size() == 4) {
      int res = 0;
      if (words[3].rfind("res=", 0) != 0 || !parseInt(words[3].substr(4), res) || res < 1 || res > 64) {
        error("pattern option must be res=1..64, not '" + words[3] + "'");
        return;
      }
      p.res = res;
    }
    openPatternName_ = words[1];
    // The pattern is stored without steps, and the grid lines that follow add to the stored copy
    // through the pointer.
    openPattern_ = &(recipe_.patterns[words[1]] = p);
  } else if (word == "section") {
    if (words.size() < 3 || words[2].rfind("bars=", 0) != 0) {
      error("section needs a name, bars=N and its patterns");
      return;
    }
    Section s;
    s.file = file_;
    s.line = line_;
    if (!parseInt(words[2].substr(5), s.bars) || s.bars < 1 || s.bars > 256) {
      error("bars must be 1..256");
      return;
    }
    for (size_t i = 3; i < words.size(); ++i) {
      SectionPart part;
      const size_t at = words[i].find('@');
      // Without "@" the position is npos and substr returns the whole word. "bass@-12" gives
      // pattern "bass", lowered by an octave; up to 48 semitones either way are allowed.
      part.pattern = words[i].substr(0, at);
      if (at != std::string::npos &&
          (!parseInt(words[i].substr(at + 1), part.transpose) || std::abs(part.transpose) > 48)) {
        error("bad transposition in '" + words[i] + "'");
        return;
      }
      sectionRefs_.push_back({part.pattern, file_, line_});
      s.parts.push_back(part);
    }
    // Reached only when every part was read. A section defined again replaces the earlier one.
    recipe_.sections[words[1]] = s;
  } else if (word == "song") {
    if (words.size() < 2) {
      error("song needs at least one section");
      return;
    }
    // Several song lines add up: their sections are played on from one another in the order
    // written.
    for (size_t i = 1; i < words.size(); ++i) {
      recipe_.song.push_back(words[i]);
      songRefs_.push_back({words[i], file_, line_});
    }
  } else {
    error("unknown statement '" + word + "'");
  }
}

// Goes on after a faulty word so that one run shows the mistakes of the whole line. `voice` may
// then be partly changed; the callers pass a copy and drop it on failure.
bool Parser::applyParams(VoiceParams& voice, const std::vector<std::string>& words, size_t first) {
  bool ok = true;
  for (size_t i = first; i < words.size(); ++i) {
    const size_t eq = words[i].find('=');
    // Both sides of the first "=" must be non-empty, so "=5" and "gain=" are refused here.
    if (eq == std::string::npos || eq == 0 || eq + 1 == words[i].size()) {
      error("expected key=value, not '" + words[i] + "'");
      ok = false;
      continue;
    }
    if (!applyParam(voice, words[i].substr(0, eq), words[i].substr(eq + 1))) ok = false;
  }
  return ok;
}

// Sets the one field of `v` that `key` names. The return value is false exactly when an error was
// reported.
bool Parser::applyParam(VoiceParams& v, const std::string& key, const std::string& value) {
  // The limits belong to the allowed range. `out` keeps its value when the text is refused.
  auto number = [&](double lo, double hi, double& out) {
    double x;
    if (!parseNumber(value, x) || x < lo || x > hi) {
      std::ostringstream msg;
      msg << "'" << key << "' needs a number from " << lo << " to " << hi << ", not '" << value << "'";
      error(msg.str());
      return false;
    }
    out = x;
    return true;
  };
  // Checks the range in double precision and narrows afterwards, so a limit such as 0.05 is not
  // missed through float rounding.
  auto fnumber = [&](double lo, double hi, float& out) {
    double x;
    if (!number(lo, hi, x)) return false;
    out = static_cast<float>(x);
    return true;
  };
  double x = 0.0;
  if (key == "wave") {
    if (!parseWave(value, v.wave)) {
      error("unknown wave '" + value + "' (sine, square, saw, triangle, noise)");
      return false;
    }
    return true;
  }
  if (key == "filter") {
    if (!parseFilterMode(value, v.filter)) {
      error("unknown filter '" + value + "' (lp, hp, bp)");
      return false;
    }
    return true;
  }
  if (key == "curve") {
    if (value != "exp" && value != "lin") {
      error("curve is exp or lin, not '" + value + "'");
      return false;
    }
    v.linearSweep = value == "lin";
    return true;
  }
  if (key == "freq") {
    if (!parseSweep(value, v.freq, parsePitch)) {
      error("bad pitch '" + value + "' (Hz, a note like C#4, or A>B)");
      return false;
    }
    return true;
  }
  // The accepted range reaches above what Filter::process uses: "cut=22000" is valid here and is
  // clamped to 19845 Hz there.
  if (key == "cut") {
    auto hz = [](std::string_view t, double& out) {
      return parseNumber(t, out) && out >= 10.0 && out <= 22000.0;
    };
    if (!parseSweep(value, v.cut, hz)) {
      error("bad cutoff '" + value + "' (10-22000 Hz, or A>B)");
      return false;
    }
    return true;
  }
  if (key == "index") {
    auto idx = [](std::string_view t, double& out) {
      return parseNumber(t, out) && out >= 0.0 && out <= 50.0;
    };
    if (!parseSweep(value, v.fmIndex, idx)) {
      error("bad FM index '" + value + "' (0-50, or A>B)");
      return false;
    }
    return true;
  }
  if (key == "sub") {
    float db;
    if (!fnumber(-60, 12, db)) return false;
    v.sub = db;
    return true;
  }
  if (key == "repeat") {
    if (!number(1, kMaxRepeat, x)) return false;
    // A fraction is cut off: "repeat=3.7" means 3.
    v.repeat = static_cast<int>(x);
    return true;
  }
  if (key == "dur") {
    if (!number(0, 30, v.dur)) return false;
    // Records that the duration was written out, which the value alone could not show if it equals
    // the default.
    v.durGiven = true;
    return true;
  }
  if (key == "width") return fnumber(0.05, 0.95, v.width);
  if (key == "sweep") return number(0.001, 60, v.sweep);
  if (key == "from") return number(-48, 48, v.from);
  if (key == "at") return number(0, kMaxSeconds, v.at);
  if (key == "a") return fnumber(0, 30, v.attack);
  if (key == "d") return fnumber(0, 30, v.decay);
  if (key == "s") return fnumber(0, 1, v.sustain);
  if (key == "r") return fnumber(0, 30, v.release);
  if (key == "gain") return fnumber(-80, 24, v.gain);
  if (key == "drive") return fnumber(0, 10, v.drive);
  if (key == "fsweep") return number(0.001, 60, v.fsweep);
  if (key == "q") return fnumber(0.3, 30, v.q);
  if (key == "fm") return number(0, 32, v.fmRatio);
  if (key == "vib") return fnumber(0, 40, v.vib);
  if (key == "vibdepth") return fnumber(0, 12, v.vibDepth);
  if (key == "trem") return fnumber(0, 200, v.trem);
  if (key == "tremdepth") return fnumber(0, 1, v.tremDepth);
  if (key == "detune") return fnumber(0, 100, v.detune);
  if (key == "rev") return fnumber(0, 1, v.rev);
  if (key == "echo") return fnumber(0, 1, v.echo);
  if (key == "pan") return fnumber(-1, 1, v.pan);
  if (key == "every") return number(0, 10, v.every);
  if (key == "step") return number(-24, 24, v.step);
  if (key == "fade") return fnumber(-40, 12, v.fade);
  if (key == "jitter") return number(0, 24, v.jitter);
  if (key == "scatter") return number(0, 2, v.scatter);
  if (key == "gate") return number(0.05, 1, v.gateShare);
  if (key == "human") return number(0, 0.05, v.human);
  error("unknown parameter '" + key + "'");
  return false;
}

// Turns one grid token into a step: "." rests, "-" holds, "x" hits without a pitch, and notes
// joined by "+" make a chord. On a bad note the step may be partly filled, so the caller must not
// use it.
bool Parser::parseStep(const std::string& token, Step& step) {
  if (token == ".") {
    step.kind = Step::Kind::Rest;
    return true;
  }
  if (token == "-") {
    step.kind = Step::Kind::Hold;
    return true;
  }
  step.kind = Step::Kind::Hit;
  if (token == "x" || token == "X") {
    step.accent = token == "X";
    return true;
  }
  std::string body = token;
  // The mark belongs to the whole token, so "C4+E4!" accents the chord, not just its last note.
  if (!body.empty() && body.back() == '!') {
    step.accent = true;
    body.pop_back();
  }
  size_t start = 0;
  // The "<=" lets the loop see an empty last note: in "C4+" it starts at the end of the text,
  // reads "" and reports the bad step instead of ignoring the stray plus.
  while (start <= body.size()) {
    const size_t plus = body.find('+', start);
    const std::string note = body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    double f;
    if (!noteFrequency(note, f)) {
      error("bad step '" + token + "' (a note like C5, a chord C4+E4, x, X, - or .)");
      return false;
    }
    step.freqs.push_back(f);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return true;
}

void Parser::gridLine(const std::string& line) {
  // Also the case after a faulty pattern line, which opens nothing; its grid lines are then
  // reported as well.
  if (!openPattern_) {
    error("a grid line must follow a pattern line");
    return;
  }
  std::vector<std::string> bars;
  size_t start = line.find('|');
  while (start != std::string::npos) {
    const size_t next = line.find('|', start + 1);
    if (next == std::string::npos) {
      const std::string rest = line.substr(start + 1);
      // The closing bar line is optional: text after the last "|" counts as a bar if it holds a
      // word, so "| x . | x ." has two bars just like "| x . | x . |".
      if (!splitWords(rest).empty()) bars.push_back(rest);
      break;
    }
    bars.push_back(line.substr(start + 1, next - start - 1));
    start = next;
  }
  for (size_t b = 0; b < bars.size(); ++b) {
    const auto tokens = splitWords(bars[b]);
    if (tokens.empty()) continue;
    // A bar must fill the resolution exactly, or the bars after it would shift in time. A wrong
    // one is left out as a whole, and the rest of the line is still checked.
    if (static_cast<int>(tokens.size()) != openPattern_->res) {
      error("bar " + std::to_string(b + 1) + " of this line has " + std::to_string(tokens.size()) +
            " steps, the pattern has " + std::to_string(openPattern_->res) + " per bar");
      continue;
    }
    for (const auto& token : tokens) {
      Step step;
      // A bad token still takes up a place with a default step. The bar keeps its length, and
      // finish does not also complain that the pattern has no steps.
      if (parseStep(token, step))
        openPattern_->steps.push_back(step);
      else
        openPattern_->steps.push_back(Step{});
    }
  }
}

void Parser::composedPattern(const std::vector<std::string>& words) {
  // "pattern NAME = P1 P2@5" keeps the parts' instrument; "pattern NAME INST = ..." plays
  // them on another one.
  const bool retuned = words[2] != "=";
  // Index of the first part: 3 in "pattern B = A", 4 when an instrument stands before the equals
  // sign.
  const size_t first = retuned ? 4 : 3;
  if (recipe_.patterns.count(words[1])) {
    error("pattern '" + words[1] + "' is defined twice");
    return;
  }
  if (words.size() <= first) {
    error("a composed pattern needs at least one part");
    return;
  }
  Pattern result;
  result.file = file_;
  result.line = line_;
  if (retuned) {
    for (const std::string& name : splitLayers(words[2])) {
      if (!recipe_.instruments.count(name)) {
        error("unknown instrument '" + name + "'");
        return;
      }
    }
  }
  for (size_t i = first; i < words.size(); ++i) {
    const size_t at = words[i].find('@');
    const std::string name = words[i].substr(0, at);
    int transpose = 0;
    if (at != std::string::npos &&
        (!parseInt(words[i].substr(at + 1), transpose) || std::abs(transpose) > 48)) {
      error("bad transposition in '" + words[i] + "'");
      return;
    }
    // Parts are looked up now because their steps are copied now. The new pattern is not stored
    // yet, so naming itself is reported as unknown and no cycle can arise.
    auto it = recipe_.patterns.find(name);
    if (it == recipe_.patterns.end()) {
      error("unknown pattern '" + name + "' (define it before using it)");
      return;
    }
    const Pattern& part = it->second;
    if (i == first) {
      result.instrument = retuned ? words[2] : part.instrument;
      // The first part sets the resolution. A new instrument lifts the demand that the parts share
      // one, but not the demand for equal resolution, since steps are joined end to end and must
      // last equally long.
      result.res = part.res;
    } else if ((!retuned && part.instrument != result.instrument) || part.res != result.res) {
      error("'" + name + "' has another instrument or resolution than the first part");
      return;
    }
    // Equal temperament: @12 gives 2, so 220 Hz becomes 440 Hz, and @7 gives about 1.498. Steps
    // are taken by value, which leaves the source pattern as it is; steps without pitches pass
    // unchanged.
    const double ratio = std::pow(2.0, transpose / 12.0);
    for (Step step : part.steps) {
      for (double& f : step.freqs) f *= ratio;
      result.steps.push_back(step);
    }
  }
  recipe_.patterns[words[1]] = result;
}

void Parser::finish(const std::string& name) {
  for (const auto& ref : sectionRefs_) {
    if (!recipe_.patterns.count(ref.name))
      errors_.push_back({ref.file, ref.line, "unknown pattern '" + ref.name + "'"});
  }
  for (const auto& ref : songRefs_) {
    if (!recipe_.sections.count(ref.name))
      errors_.push_back({ref.file, ref.line, "unknown section '" + ref.name + "'"});
  }
  for (const auto& [pname, p] : recipe_.patterns) {
    // Also met when every bar of the pattern was refused for its number of steps.
    if (p.steps.empty()) errors_.push_back({p.file, p.line, "pattern '" + pname + "' has no steps"});
  }
  if (recipe_.isMusic() && !recipe_.tones.empty())
    errors_.push_back({name, 0, "a recipe is either music (song) or an effect (tone), not both"});
  if (!recipe_.isMusic() && recipe_.tones.empty())
    errors_.push_back({name, 0, "nothing to play: no tone and no song"});
  if (recipe_.isMusic() && songLength(recipe_) > kMaxSeconds)
    errors_.push_back({name, 0, "the song is longer than 10 minutes"});
}

// Include paths are relative to the folder of the including file: "lib/kit" named in
// "sfx/door.recipe" is read from "sfx/lib/kit". The joined name goes back to the parser, so nested
// includes start from their own folder.
bool loadFromDisk(const std::string& from, const std::string& path, std::string& text, std::string& name,
                  void*) {
  const size_t slash = from.rfind('/');
  name = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + path;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

bool parseRecipe(const std::string& text, const std::string& name, Recipe& out,
                 std::vector<Diagnostic>& errors, IncludeLoader loadInclude, void* context,
                 std::string* sources) {
  // Success means that no error was added by this call, so the caller may pass a list that already
  // holds errors of other recipes.
  const size_t before = errors.size();
  Parser parser(out, errors, loadInclude, context, sources);
  parser.parseText(text, name, 0);
  parser.finish(name);
  return errors.size() == before;
}

// Reads the file, derives the output name from the file name and parses with loadFromDisk for
// includes.
bool parseRecipeFile(const std::string& path, Recipe& out, std::vector<Diagnostic>& errors,
                     std::string* sources) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back({path, 0, "cannot read the recipe"});
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string suffix = ".recipe";
  // "sounds/door.mp3.recipe" gives the output "door.mp3". A file called just ".recipe" keeps its
  // name, since cutting the ending would leave nothing.
  if (base.size() > suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
    base.resize(base.size() - suffix.size());
  // Set before parsing, so the output name is present even when the recipe turns out to be faulty.
  out.output = base;
  return parseRecipe(buffer.str(), path, out, errors, loadFromDisk, nullptr, sources);
}

}  // namespace synth
