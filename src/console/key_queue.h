// The one event queue: every front end posts here what happened, and the
// console takes it: the keys, in the order they were typed; the end of input
// behind them; a resize or a lost screen (the display draws everything
// again, at the console's next wait, ahead of keys still waiting for the
// game); the idle limit's expiry and the stop, at once. Front ends post and
// draw; none of them acts on another's events. The rules about keys
// live here and nowhere else: end of input, once posted, stays; a stop
// (the window closed, a signal) ends input at once, before keys still
// waiting; the keys typed ahead of a message can be forgotten, except those
// of a script, which are never dropped; and what waits is bounded, far above
// what anyone types ahead, so that a flood of keys cannot grow memory: past
// the bound keys are refused (they wait as one refused key, and the editor
// refuses it with its beep), except a Ctrl+C or Ctrl+Break, which always
// gets in. A script is read only as there is room, so none of its keys is
// ever refused for want of it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "console/keys.h"

namespace matka {

// Some two minutes of a held key at a fast repeat rate.
inline constexpr std::size_t KEY_QUEUE_CAPACITY = 4096;

struct KeyQueue {
    std::deque<Key> waiting;
    bool input_ended = false;  // no key comes after those waiting
    bool stopped = false;      // no key at all: the program is to end now
    bool scripted = false;     // the keys are a script (a pipe, a file): none is discarded
    bool idle_expired = false; // the stop was the idle limit's: nobody pressed a key for too long
    bool redraw_due = false;   // a resize or a lost screen: the display draws everything
    // Every key ever posted, refused ones and those past the bound included:
    // what the idle limit counts as the player being there.
    std::size_t keys_posted = 0;
};

// Called by front ends.
void mark_scripted(KeyQueue& keys);        // the keys are a script: none is ever discarded
bool input_has_ended(const KeyQueue& keys);  // no key can be posted any more
void post_key(KeyQueue& keys, Key key);    // a key of KeyCode::end_of_input ends input
void post_end_of_input(KeyQueue& keys);    // after the keys already waiting
void post_stop(KeyQueue& keys);            // at once: the waiting keys are dropped
// Called by the console's idle limit: a stop, said to be the limit's.
void post_idle_expiry(KeyQueue& keys);
// The display's size changed: it takes the new one as it draws everything.
void post_resize(KeyQueue& keys);
// The display lost what it showed (a window uncovered, its renderer reset):
// it draws everything again.
void post_redraw(KeyQueue& keys);
// How many more keys can be posted before the bound turns them into a
// refusal: a front end reading a script takes in no more than this.
std::size_t key_room(const KeyQueue& keys);

// Called by the console.
// A resize or a redraw was posted since the last call (once for a burst).
bool take_redraw(KeyQueue& keys);
// The next key, end_of_input once the input has ended and nothing waits (and
// forever after), or nothing while input may still come.
std::optional<Key> take_key(KeyQueue& keys);
// A Ctrl+C or Ctrl+Break is among the keys waiting from `from` on: a wait
// that is no prompt's (the beep's) gives way to it. `from` moves past the
// keys looked at, so a wait that asks again and again looks at each key once
// however many are waiting (a paste).
bool break_waiting(const KeyQueue& keys, std::size_t& from);
bool is_break_key(Key key);  // Ctrl+C or Ctrl+Break
// Forgets the keys typed ahead; an end of input among them stays.
void discard_typed_ahead(KeyQueue& keys);
// Nobody is left to wait for: a stop, or the end of typed input (the window
// closed, the terminal hung up). A script's end is no such thing: the game
// plays on to the end of the keys it has, in the tunes' own time.
bool nobody_waits(const KeyQueue& keys);

}  // namespace matka
