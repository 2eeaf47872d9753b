// The PC speaker on WebAudio. Tones come with their start on the steady
// clock (performance.now() in seconds). Browsers allow sound only after a
// key or a touch: until then the tones pass in silence, and what is left of
// them sounds from then on. A running audio context costs CPU even in
// silence: it rests from a second after the last tone until the next.
import { measures, remember } from './test_hooks.js';

export const speaker = {
  audio: null,
  gain: null,
  tones: [],
  level: 0.08,
  muted: false,
  rested: false,  // suspended by the speaker, not by the browser
  restTimer: null,

  // Making the audio context can take a while; the page does it when it
  // has nothing else to do, so that the first key is not kept waiting.
  prepare() {
    if (this.audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.audio = new Context();
    this.gain = this.audio.createGain();
    this.gain.gain.value = this.muted ? 0 : this.level;
    this.gain.connect(this.audio.destination);
    this.restLater();
  },

  // Asked again at each key and touch until it works: a request made before
  // the browser allowed sound may never be answered.
  unlock() {
    this.prepare();
    if (!this.audio || this.audio.state === 'running') return;
    this.audio.resume().then(() => this.tones.forEach((tone) => this.schedule(tone)), () => {});
    this.rested = false;
    this.restLater();
  },

  tone(start, frequency, duration) {
    const now = performance.now() / 1000;
    this.tones = this.tones.filter((tone) => tone.start + tone.duration > now);
    const tone = { start, frequency, duration, node: null };
    this.tones.push(tone);
    this.schedule(tone);
    this.wake();
  },

  // The next tone wakes a resting context, and it rests again after them.
  wake() {
    if (!this.audio) return;
    if (this.rested) {
      this.rested = false;
      this.audio.resume().then(() => this.tones.forEach((tone) => this.schedule(tone)), () => {});
    }
    this.restLater();
  },

  restLater() {
    clearTimeout(this.restTimer);
    const now = performance.now() / 1000;
    const end = Math.max(now, ...this.tones.map((tone) => tone.start + tone.duration));
    this.restTimer = setTimeout(() => this.rest(), (end - now + 1) * 1000);
  },

  rest() {
    const now = performance.now() / 1000;
    if (!this.audio || this.audio.state !== 'running' || this.tones.some((tone) => tone.start + tone.duration > now)) return;
    this.rested = true;
    this.audio.suspend().catch(() => {});
  },

  schedule(tone) {
    if (!this.audio || this.audio.state !== 'running' || tone.node) return;
    const now = performance.now() / 1000;
    const end = tone.start + tone.duration;
    if (end <= now) return;
    const base = this.audio.currentTime;
    const node = this.audio.createOscillator();
    node.type = 'square';
    node.frequency.value = tone.frequency;
    node.connect(this.gain);
    const at = base + Math.max(0, tone.start - now);
    node.start(at);
    node.stop(base + (end - now));
    tone.node = node;
    remember(measures.scheduled, { start: tone.start, at }, 256);
  },

  silence() {
    for (const tone of this.tones) {
      if (tone.node) tone.node.stop();
    }
    this.tones = [];
  },

  setMuted(muted) {
    this.muted = muted;
    if (this.gain) this.gain.gain.value = muted ? 0 : this.level;
  },
};

measures.speaker = speaker;
