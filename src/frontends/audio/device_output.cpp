#include "frontends/audio/device_output.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "console/start_thread.h"
#include "frontends/audio/signals_left_to_the_game.h"

namespace matka {

namespace {

// Searches that the end of the program did not wait for and that still run.
std::atomic<int> searches_left_running{0};

// The program is ending while a search still runs in the sound libraries:
// their own clean-up at exit (freeing ALSA's configuration, say) would pull
// the ground from under it. Everything of the program's own has been put
// away by now (exit handlers registered later have run, the terminal is
// restored), so the program leaves without the libraries' clean-up.
void leave_before_sound_libraries_clean_up(int status, void*) {
    if (searches_left_running.load() == 0) return;
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

struct DeviceOutput::Search {
    MakeSoundDevice make_device;
    std::mutex mutex;  // guards the rest
    Music* music = nullptr;
    SteadyClockOutput* silent = nullptr;
    bool finished = false;   // the device drives the music, or the silent clock does
    bool abandoned = false;  // the output has stopped: touch no music, close what was found
    std::unique_ptr<SoundDevice> device;
};

void DeviceOutput::search_for_device(std::shared_ptr<Search> search) {
    std::unique_ptr<SoundDevice> device = search->make_device();
    bool opened = device != nullptr && device->open();
    std::unique_lock lock(search->mutex);
    if (search->abandoned) {
        lock.unlock();
        device.reset();  // closes it
        --searches_left_running;
        return;
    }
    if (opened && device->start(*search->music))
        search->device = std::move(device);
    else
        search->silent->start(*search->music);
    search->finished = true;
}

bool DeviceOutput::start(Music& music) {
    if (search_) return true;
    static std::once_flag registered;
    std::call_once(registered, [] { on_exit(&leave_before_sound_libraries_clean_up, nullptr); });
    search_ = std::make_shared<Search>();
    search_->make_device = make_device_;
    search_->music = &music;
    search_->silent = &silent_;
    if (SignalsLeftToTheGame held; start_thread(searcher_, &DeviceOutput::search_for_device, search_)) return true;
    search_.reset();
    return false;
}

void DeviceOutput::stop() {
    if (!search_) return;
    {
        std::lock_guard lock(search_->mutex);
        if (!search_->finished) {
            search_->abandoned = true;
            ++searches_left_running;
            searcher_.detach();
            search_.reset();
            return;
        }
    }
    searcher_.join();
    if (search_->device) search_->device->stop();
    silent_.stop();
    search_.reset();
}

}  // namespace matka
