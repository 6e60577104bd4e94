/*
 * Builds the caller-owned list of outputs, which is never empty, even when muted.
 */
#include "frontends/audio/native_sound.h"

#include "frontends/audio/sdl_tone_output.h"
#include "frontends/audio/steady_clock_output.h"

namespace matka {

std::vector<std::unique_ptr<ToneOutput>> native_tone_outputs(bool mute) {
    std::vector<std::unique_ptr<ToneOutput>> outputs;
    // Must come first: trying ends at the first output that starts.
    if (!mute) outputs.push_back(std::make_unique<SdlToneOutput>());
    outputs.push_back(std::make_unique<SteadyClockOutput>());
    return outputs;
}

}  // namespace matka
