#include "frontends/audio/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "frontends/audio/square_wave.h"

namespace matka {

namespace {

constexpr int WANTED_SAMPLE_RATE = 48000;
constexpr Uint16 BUFFER_SAMPLES = 512;  // about 11 ms: tunes start and stop promptly

// A tick is 2048 cycles of the 1193180 Hz timer clock.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<TICK_CLOCK_CYCLES, TIMER_CLOCK_HZ>>;

// While the device is opened, SDL's log and whatever the sound libraries
// below it write to stderr (ALSA complains about missing cards) would land
// on the game's screen: both go nowhere for that moment.
class QuietStartup {
public:
    QuietStartup() {
        SDL_LogGetOutputFunction(&log_function_, &log_data_);
        SDL_LogSetOutputFunction(&ignore_log, nullptr);
        std::fflush(stderr);
        saved_stderr_ = dup(STDERR_FILENO);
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

struct AudioOutput {
    explicit AudioOutput(Music& m) : music(m) {}
    Music& music;

    // With a device: the audio callback is the clock.
    SDL_AudioDeviceID device = 0;
    SampleClock clock;
    SquareWave wave;

    // Without one: a steady-clock thread.
    std::thread silent_clock;
    std::atomic<bool> running{true};
};

void fill_audio(void* userdata, Uint8* stream, int bytes) {
    auto& output = *static_cast<AudioOutput*>(userdata);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    int count = bytes / static_cast<int>(sizeof(std::int16_t));
    for (int i = 0; i < count; ++i) {
        for (int due = ticks_before_sample(output.clock); due > 0; --due)
            set_frequency(output.wave, music_tick(output.music).frequency);
        samples[i] = next_sample(output.wave);
    }
}

bool open_device(AudioOutput& output) {
    QuietStartup quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = WANTED_SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    wanted.callback = &fill_audio;
    wanted.userdata = &output;
    SDL_AudioSpec obtained{};
    output.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output.device == 0 || obtained.freq <= 0) {
        if (output.device != 0) SDL_CloseAudioDevice(output.device);
        output.device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    output.clock = SampleClock(obtained.freq);
    output.wave = SquareWave(obtained.freq);
    return true;
}

// The player's ticks at their exact times, counted from when a tune starts;
// asleep while nothing plays.
void run_silent_clock(AudioOutput& output) {
    while (wait_for_music(output.music)) {
        auto start = std::chrono::steady_clock::now();
        for (std::int64_t tick = 0; output.running.load(); ++tick) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::nanoseconds>(Ticks(tick)));
            if (!music_tick(output.music).playing) break;
        }
    }
}

}  // namespace

struct Sound::Output : AudioOutput {
    using AudioOutput::AudioOutput;
};

Sound::Sound(Music& music, bool mute) : output_(std::make_unique<Output>(music)) {
    attach_clock(music);
    if (!mute && open_device(*output_)) {
        SDL_PauseAudioDevice(output_->device, 0);
    } else {
        output_->silent_clock = std::thread(run_silent_clock, std::ref(static_cast<AudioOutput&>(*output_)));
    }
}

Sound::~Sound() {
    if (output_->device != 0) {
        SDL_CloseAudioDevice(output_->device);  // returns once the callback has stopped
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        detach_clock(output_->music);
    } else {
        output_->running = false;
        detach_clock(output_->music);
        output_->silent_clock.join();
    }
}

int Sound::sample_rate() const { return output_->device != 0 ? output_->clock.sample_rate : 0; }

}  // namespace matka
