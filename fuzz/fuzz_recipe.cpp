// The synthesiser's recipes are text written by hand; the reader must refuse any mistake with a
// diagnostic and never crash the asset build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  synth::Recipe recipe;
  std::vector<synth::Diagnostic> errors;
  const bool ok = synth::parseRecipe(text, "fuzz.recipe", recipe, errors);
  if (ok != errors.empty()) __builtin_trap();
  for (const synth::Diagnostic& d : errors)
    if (d.message.empty()) __builtin_trap();
  if (ok) {
    (void)synth::songLength(recipe);
    (void)synth::barLength(recipe);
  }
  return 0;
}
