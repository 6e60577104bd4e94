// The sound: one square-wave oscillator on the Web Audio clock, the tones
// the C++ side hands over scheduled to the sample, and a silent clock that
// keeps the tunes' time where there is no audio (or it stands still).

import { TIMER_CLOCK_HZ, VOLUME } from './constants.js';

export const SILENT_CLOCK_RATE = 48000;

// What the speaker's timer sounds for `frequency`: it counts whole cycles
// of its clock, so the divisor is whole and the pitch a little off.
export function timerTone(frequency) {
  const divisor = frequency > 0 ? Math.floor(TIMER_CLOCK_HZ / frequency) : 0;
  return { divisor, hz: divisor > 0 ? TIMER_CLOCK_HZ / divisor : 0 };
}

export function createAudio(status) {
  let audio = null;  // { context, oscillator, tone, master }
  // Between tunes the audio context rests (suspended), so a waiting game
  // costs no audio rendering; its clock stands still meanwhile and goes on
  // from there, so the next tune's ticks fall exactly as before.
  let resting = false;
  let restTimer = 0;
  let muted = false;
  // The clock's last reading from the audio (at: performance.now()), and
  // where the silent clock counts from.
  let audioSeen = { at: 0, samples: 0 };
  let silentOrigin = audioSeen;
  // The tone's gain as last scheduled, and the time of the silence that
  // stands guard after the last tone handed over (null: none).
  let lastGain = 0;
  let guardAt = null;

  // Made once the page is ready, and suspended at once: making an audio
  // context takes a while, which the start key should not wait for; it
  // runs from the first key's or tap's handler on (browsers start audio
  // only after a gesture). One oscillator runs all the time, so its phase
  // carries over from note to note; silences are a gain of 0.
  function prepare() {
    if (audio) return;
    make();
    if (audio) audio.context.suspend().catch(() => {});
  }

  function start() {
    if (!audio) make();
    if (audio && audio.context.state !== 'running') audio.context.resume().catch(() => {});
  }

  function make() {
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    try {
      const context = new AudioContextType();
      const oscillator = context.createOscillator();
      oscillator.type = 'square';
      const tone = context.createGain();
      tone.gain.value = 0;
      const master = context.createGain();
      master.gain.value = muted ? 0 : VOLUME;
      oscillator.connect(tone).connect(master).connect(context.destination);
      oscillator.start();
      audio = { context, oscillator, tone, master };
      context.addEventListener('statechange', () => { status.audioState = context.state; });
      status.audioState = context.state;
    } catch (error) {
      audio = null;
    }
  }

  function cancelRest() {
    clearTimeout(restTimer);
    restTimer = 0;
  }

  // Rests the audio once what was handed over up to `time` (seconds of its
  // clock) has been heard.
  function restAfter(time) {
    if (!audio) return;
    cancelRest();
    const delay = Math.max(0, time - audio.context.currentTime) * 1000 + 100;
    restTimer = setTimeout(() => {
      restTimer = 0;
      resting = true;
      audio.context.suspend().catch(() => {});
    }, delay);
  }

  function wakeAudio() {
    cancelRest();
    if (!audio || !resting) return;
    resting = false;
    audioSeen = { at: performance.now(), samples: audio.context.currentTime * status.sampleRate };
    audio.context.resume().catch(() => {});
  }

  function liftGuard() {
    if (guardAt === null) return;
    audio.tone.gain.cancelScheduledValues(guardAt);
    audio.tone.gain.setValueAtTime(lastGain, guardAt);
    guardAt = null;
  }

  function silenceNow() {
    if (!audio) return;
    restAfter(audio.context.currentTime);
    const now = audio.context.currentTime;
    audio.tone.gain.cancelScheduledValues(now);
    audio.oscillator.frequency.cancelScheduledValues(now);
    audio.tone.gain.setValueAtTime(0, now);
    lastGain = 0;
    guardAt = null;
  }

  // Returns whether the sound is now off.
  function toggleMute() {
    muted = !muted;
    if (audio) audio.master.gain.setValueAtTime(muted ? 0 : VOLUME, audio.context.currentTime);
    return muted;
  }

  // A fresh program's clock: the audio's if there is audio, else the silent one.
  function startClock() {
    status.clock = audio ? 'audio' : 'silent';
    status.sampleRate = audio ? audio.context.sampleRate : SILENT_CLOCK_RATE;
    const samples = audio ? audio.context.currentTime * status.sampleRate : 0;
    audioSeen = { at: performance.now(), samples };
    silentOrigin = audioSeen;
  }

  // The clock's position now, in samples.
  function now() {
    const time = performance.now();
    if (status.clock === 'audio') {
      const samples = audio.context.currentTime * status.sampleRate;
      if (audio.context.state === 'running') {
        audioSeen = { at: time, samples };
        return samples;
      }
      // An audio clock that stands still for a second would hold the game
      // up whenever it waits for a tune: the silent clock goes on instead.
      if (time - audioSeen.at < 1000) return samples;
      status.clock = 'silent';
      silentOrigin = audioSeen;
    }
    return silentOrigin.samples + (time - silentOrigin.at) / 1000 * status.sampleRate;
  }

  function setTone(at, frequency, entry, tick) {
    const { divisor, hz } = timerTone(frequency);
    status.tones.push({ at, frequency, hz, entry: entry !== 0, tick });
    if (status.tones.length > 20000) status.tones.splice(0, 10000);
    if (status.clock !== 'audio') return;
    liftGuard();
    const time = at / audio.context.sampleRate;
    if (divisor > 0) audio.oscillator.frequency.setValueAtTime(hz, time);
    lastGain = divisor > 0 ? 1 : 0;
    audio.tone.gain.setValueAtTime(lastGain, time);
  }

  function horizon(at, ended) {
    if (status.clock !== 'audio') return;
    liftGuard();
    guardAt = at / audio.context.sampleRate;
    audio.tone.gain.setValueAtTime(0, guardAt);
    if (ended) restAfter(guardAt);
  }

  function wake() {
    if (status.clock === 'audio') wakeAudio();
  }

  // The audio clock's position now, in samples: what has been heard.
  function heard() {
    return audio ? audio.context.currentTime * audio.context.sampleRate : 0;
  }

  return { prepare, start, silenceNow, toggleMute, startClock, now, setTone, horizon, wake, heard };
}
