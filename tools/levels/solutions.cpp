/*
 * Turns the text of a solutions file into a map from level to taps, and one level back into such a
 * line. The reader stops at the first bad line, so levels read before it stay in the caller's map.
 * That map isn't cleared first, and a level already in it counts as listed twice.
 */
#include "solutions.h"

#include <sstream>

bool parseSolutions(const std::string& text, Solutions& out, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    int level = 0;
    size_t used = 0;
    try {
      level = std::stoi(word, &used);
    } catch (...) {
      used = 0;
    }
    // stoi accepts a leading number, so "7x" yields 7 with one of two characters used and is
    // refused here. A throw leaves `used` at 0, which no word matches.
    if (used != word.size() || level < 1 || level > 120) {
      error = "line " + std::to_string(number) + ": a level number 1-120 must come first";
      return false;
    }
    if (out.count(level)) {
      error = "line " + std::to_string(number) + ": level " + std::to_string(level) + " is listed twice";
      return false;
    }
    std::vector<ScriptedTap> taps;
    while (words >> word) {
      std::string value;
      ScriptedTap t;
      char colon = 0, comma = 0;
      std::string rest;
      if (word != "--tap" || !(words >> value)) {
        error = "line " + std::to_string(number) + ": expected --tap F:X,Y";
        return false;
      }
      std::istringstream v(value);
      // The last read has to fail: in "161:480,300z" it picks up "z", and the tap is refused.
      if (!(v >> t.frame >> colon >> t.x >> comma >> t.y) || colon != ':' || comma != ',' || (v >> rest) ||
          t.frame < 1 || t.x < 0 || t.y < 0) {
        error = "line " + std::to_string(number) + ": bad tap \"" + value + "\"";
        return false;
      }
      taps.push_back(t);
    }
    // A level with no taps is stored with an empty list.
    out[level] = taps;
  }
  return true;
}

std::string solutionLine(int level, const std::vector<ScriptedTap>& taps) {
  std::string line = std::to_string(level);
  for (const ScriptedTap& t : taps) {
    line += " --tap " + std::to_string(t.frame) + ":" + std::to_string(t.x) + "," + std::to_string(t.y);
  }
  return line;
}
