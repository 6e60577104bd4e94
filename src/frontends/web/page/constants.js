// Rules the page shares with the C++ side.
export const TIMER_CLOCK_HZ = 1193180;
// The native square wave's amplitude (4000 of 32768).
export const VOLUME = 4000 / 32768;
// Keys that only modify or compose: what they lead to comes as text.
export const NON_KEYS = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'CapsLock',
  'NumLock', 'ScrollLock', 'Fn', 'Dead', 'Process', 'Unidentified', 'Compose'];
export const MOD_SHIFT = 1;
export const MOD_CTRL = 2;
export const MOD_ALT = 4;
export const MOD_ALT_GRAPH = 8;
export const MOD_META = 16;
