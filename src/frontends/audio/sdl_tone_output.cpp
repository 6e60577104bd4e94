#include "frontends/audio/sdl_tone_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "console/music.h"

namespace matka {

namespace {

constexpr int WANTED_SAMPLE_RATE = 48000;
constexpr Uint16 BUFFER_SAMPLES = 512;  // about 11 ms: tunes start and stop promptly

// While the device is opened, SDL's log and whatever the sound libraries
// below it write to stderr (ALSA complains about missing cards) would land
// on the game's screen: both go nowhere for that moment.
class QuietStartup {
public:
    QuietStartup() {
        SDL_LogGetOutputFunction(&log_function_, &log_data_);
        SDL_LogSetOutputFunction(&ignore_log, nullptr);
        std::fflush(stderr);
        saved_stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_stderr_ >= 0 && null_device >= 0) dup2(null_device, STDERR_FILENO);
        if (null_device >= 0) close(null_device);
    }
    ~QuietStartup() {
        if (saved_stderr_ >= 0) {
            dup2(saved_stderr_, STDERR_FILENO);
            close(saved_stderr_);
        }
        SDL_LogSetOutputFunction(log_function_, log_data_);
    }
    QuietStartup(const QuietStartup&) = delete;
    QuietStartup& operator=(const QuietStartup&) = delete;

private:
    static void ignore_log(void*, int, SDL_LogPriority, const char*) {}
    SDL_LogOutputFunction log_function_ = nullptr;
    void* log_data_ = nullptr;
    int saved_stderr_ = -1;
};

}  // namespace

void SdlToneOutput::fill(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlToneOutput*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    int count = bytes / static_cast<int>(sizeof(std::int16_t));
    for (int i = 0; i < count; ++i) {
        for (int due = ticks_before_sample(output.clock_); due > 0; --due)
            set_frequency(output.wave_, music_tick(*output.music_).frequency);
        samples[i] = next_sample(output.wave_);
    }
}

bool SdlToneOutput::start(Music& music) {
    if (device_ != 0) return true;
    music_ = &music;
    bool opened = open_device();
    // The output may be started on a thread SDL did not create: SDL's data
    // for this thread (its error message) goes with it.
    SDL_TLSCleanup();
    return opened;
}

bool SdlToneOutput::open_device() {
    QuietStartup quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = WANTED_SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    wanted.callback = &SdlToneOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0 || obtained.freq <= 0) {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    clock_ = SampleClock(obtained.freq);
    wave_ = SquareWave(obtained.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlToneOutput::stop() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

}  // namespace matka
