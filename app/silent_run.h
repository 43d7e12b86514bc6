#pragma once
// The headless conversion: "-silent input output effect p1..p5 soften frame
// texture texture-number". Runs without any window.
namespace ol {

int RunSilent(int argc, char** argv);

}  // namespace ol
