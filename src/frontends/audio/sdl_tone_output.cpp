#include "frontends/audio/sdl_tone_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "console/music.h"
#include "console/start_thread.h"
#include "frontends/audio/signals_left_to_the_game.h"
#include "frontends/audio/steady_clock_output.h"

namespace matka {

namespace {

constexpr int WANTED_SAMPLE_RATE = 48000;
constexpr Uint16 BUFFER_SAMPLES = 1024;  // about 21 ms: tunes start and stop promptly, and a busy machine seldom lets the server run dry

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
    int i = 0;
    for (; i < count && output.lead_in_left_ > 0; ++i, --output.lead_in_left_) samples[i] = 0;
    Music* music = output.music_.load();
    if (music == nullptr) {
        for (; i < count; ++i) samples[i] = 0;
        return;
    }
    for (; i < count; ++i) {
        for (int due = ticks_before_sample(output.clock_); due > 0; --due)
            set_frequency(output.wave_, music_tick(*music).frequency);
        samples[i] = next_sample(output.wave_);
    }
}

bool SdlToneOutput::open() {
    if (device_ != 0) return true;
    bool opened = open_device();
    // The output may be opened on a thread SDL did not create: SDL's data
    // for this thread (its error message) goes with it.
    SDL_TLSCleanup();
    return opened;
}

bool SdlToneOutput::start(Music& music) {
    if (running_.load()) return true;
    if (!open()) return false;
    music_ = &music;
    running_ = true;
    if (SignalsLeftToTheGame held; start_thread(keeper_, &SdlToneOutput::keep_device, this)) return true;
    running_ = false;
    close_device();
    return false;
}

// Open while there is music, and a short while after; closed, and nothing
// of SDL's audio running, while the game waits for a person.
void SdlToneOutput::keep_device() {
    for (;;) {
        if (device_ != 0) {
            if (!wait_for_silence(*music_, running_, close_after_)) break;
            close_device();
        }
        if (!wait_for_music(*music_, running_)) break;
        // The device that opened at the start may be gone (the sound server
        // stopped): this tune then keeps its time silently.
        if (!open_device() && !play_silently(*music_, running_)) break;
    }
    SDL_TLSCleanup();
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
    // The whole first buffer: the device's first pull fills what the server
    // holds before it starts to play.
    lead_in_left_ = obtained.samples;
    sample_rate_ = obtained.freq;
    ++times_opened_;
    device_open_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlToneOutput::close_device() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // returns once the callback has stopped
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    device_open_ = false;
}

void SdlToneOutput::stop() {
    if (!running_.load()) {
        close_device();
        return;
    }
    running_ = false;
    wake_clocks(*music_);
    keeper_.join();
    close_device();
}

}  // namespace matka
