#include "frontends/sdl/sdl_frontends.h"

#include "frontends/audio/steady_clock_output.h"
#include "frontends/sdl/sdl_module.h"

namespace matka {

namespace {

// The sound device's output, with the SDL module loaded only when the
// output starts (on the sound's own thread, away from the first screen).
class SoundDeviceOutput : public ToneOutput {
public:
    bool start(Music& music) override {
        std::string error;
        const SdlModule* module = load_sdl_module(error);
        if (module == nullptr) return false;
        output_ = module->make_tone_output();
        return output_->start(music);
    }
    void stop() override {
        if (output_) output_->stop();
    }

private:
    std::unique_ptr<ToneOutput> output_;
};

}  // namespace

std::vector<std::unique_ptr<ToneOutput>> native_tone_outputs(bool mute) {
    std::vector<std::unique_ptr<ToneOutput>> outputs;
    if (!mute) outputs.push_back(std::make_unique<SoundDeviceOutput>());
    outputs.push_back(std::make_unique<SteadyClockOutput>());
    return outputs;
}

std::unique_ptr<FrontEnd> make_window_front_end_from_module(const Options& options, std::string& error) {
    const SdlModule* module = load_sdl_module(error);
    if (module == nullptr) {
        error = "matka: cannot open a window: " + error;
        return nullptr;
    }
    return module->make_window_front_end(options, error);
}

}  // namespace matka
