#include "app/silent_run.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/picture_input.h"
#include "app/program.h"
#include "app/usage.h"
#include "platform/convert.h"
#include "platform/imageio/imageio.h"
#include "settings/paper_texture.h"

namespace ol {

namespace {

constexpr int kSilentQuality = 90;

struct SilentArgs {
  std::vector<std::string> a;  // a[1] is "-silent"; missing ones read as empty
  const std::string& operator[](std::size_t i) const {
    static const std::string empty;
    return i < a.size() ? a[i] : empty;
  }
};

std::string OutputName(const std::string& name) {
  bool hasJpg = name.size() >= 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
  return hasJpg ? name : name + ".jpg";
}

// The effect code of a non-empty effect argument; raises outside 1..27.
int EffectCodeArgument(const std::string& text) {
  const int number = StrToInt(text);
  if (number < 1 || number > kEffectCount)
    raiseFailure("Effect number " + text + " is outside 1.." + std::to_string(kEffectCount));
  return number - 1;
}

void ApplyArguments(Program& program, const SilentArgs& args, int effectCode) {
  EffectSettings& s = program.settings;
  if (!args[4].empty()) s.EffectIndex = effectCode;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (!args[5 + slot].empty()) s.setParam(slot, StrToInt(args[5 + slot]));
  s.SoftenEdges = args[10] == "y";
  s.AddFrame = args[11] == "y";
  s.Texture = args[12] == "y";
  // Raised to 1 first, so that the lowest integer less one does not overflow.
  if (!args[13].empty()) SelectPaperTexture(s, program.store, std::max(StrToInt(args[13]), 1) - 1);
}

void Convert(const SilentArgs& args) {
  const int effectCode = args[4].empty() ? 0 : EffectCodeArgument(args[4]);
  Program program;
  // The drawing-parameters window builds these on its first activation; a silent run never shows it.
  program.store.LoadPaintTextures();
  if (!args[2].empty() && !LoadImageFile(program, args[2]))
    raiseFailure("Unrecognized file format: " + args[2]);
  ApplyArguments(program, args, effectCode);
  program.flags.AbortRequested = false;
  if (!program.pipeline.EffectTimerTick()) raiseFailure("The effect could not start");
  imageio::WriteFileBytes(OutputName(args[3]), imageio::EncodeJpeg(program.doc.drawing, kSilentQuality));
}

}  // namespace

int RunSilent(int argc, char** argv) {
  SilentArgs args{std::vector<std::string>(argv, argv + argc)};
  // Without an output name the run would end with nothing to show for it.
  if (args[3].empty()) return PrintSilentUsage();
  try {
    Convert(args);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrelucidor: %s\n", e.what());
    return 1;
  }
}

}  // namespace ol
