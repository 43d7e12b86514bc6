#pragma once
// The English names of the 27 effects, by effect code.
#include <string>

namespace ol {

const std::string& EffectName(int code);  // empty outside 0..26

}  // namespace ol
