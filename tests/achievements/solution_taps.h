#pragma once
// The committed winning taps of a level (assets/levels/solutions.txt), as headless options, and
// the frame of the last one; empty when the file has no line for the level.

#include <fstream>
#include <sstream>
#include <string>

struct SolutionTaps {
  std::string options;  // " --tap F:X,Y ..."
  int lastFrame = 0;
};

inline SolutionTaps solutionTaps(int level) {
  SolutionTaps found;
  std::ifstream in(std::string(VANTORRA_SOURCE_DIR) + "/assets/levels/solutions.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    int number = 0;
    if (!(words >> number) || number != level) continue;
    std::string word;
    while (words >> word) {
      found.options += " " + word;
      if (word != "--tap") found.lastFrame = std::stoi(word.substr(0, word.find(':')));
    }
    break;
  }
  return found;
}
