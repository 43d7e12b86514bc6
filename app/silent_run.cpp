#include "app/silent_run.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/picture_input.h"
#include "app/program.h"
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

void ApplyArguments(Program& program, const SilentArgs& args) {
  EffectSettings& s = program.settings;
  if (!args[4].empty()) s.EffectIndex = StrToInt(args[4]) - 1;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (!args[5 + slot].empty()) s.setParam(slot, StrToInt(args[5 + slot]));
  s.SoftenEdges = args[10] == "y";
  s.AddFrame = args[11] == "y";
  s.Texture = args[12] == "y";
  if (!args[13].empty()) SelectPaperTexture(s, program.store, StrToInt(args[13]) - 1);
}

void Convert(const SilentArgs& args) {
  Program program;
  // The drawing-parameters window builds these on its first activation; a silent run never shows it.
  program.store.LoadPaintTextures();
  if (!args[2].empty() && !LoadImageFile(program, args[2]))
    raiseFailure("Unrecognized file format: " + args[2]);
  ApplyArguments(program, args);
  program.flags.AbortRequested = false;
  if (!program.pipeline.EffectTimerTick()) raiseFailure("The effect could not start");
  if (!args[3].empty())
    imageio::WriteFileBytes(OutputName(args[3]), imageio::EncodeJpeg(program.doc.drawing, kSilentQuality));
}

}  // namespace

int PrintSilentUsage() {
  std::fputs(
      "usage: ombrelucidor -silent input output effect p1 p2 p3 p4 p5 soften frame texture texture-number\n"
      "  effect (1..27) and texture-number (1..10) count from 1; switches are \"y\" for on;\n"
      "  an empty argument keeps the current value; the output is saved as JPEG.\n",
      stderr);
  return 2;
}

int RunSilent(int argc, char** argv) {
  SilentArgs args{std::vector<std::string>(argv, argv + argc)};
  try {
    Convert(args);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrelucidor: %s\n", e.what());
    return 1;
  }
}

}  // namespace ol
