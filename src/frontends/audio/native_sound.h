// The tone outputs of the native front ends: the sound device through SDL,
// then the silent steady clock (the only one when muted).
#pragma once

#include <memory>
#include <vector>

#include "console/platform.h"

namespace matka {

std::vector<std::unique_ptr<ToneOutput>> native_tone_outputs(bool mute);

}  // namespace matka
