// The speaker on SDL audio: a square wave at each tone's frequency, silences
// as silence, played one after another from a queue. The timing is kept on
// the host's clock even where no audio device opens.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <utility>

#include "hosts/common/tone_schedule.h"
#include "hosts/interface/host.h"

namespace svc::host {

class Speaker {
 public:
  Speaker() = default;
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Appends the tones; `now` is the caller's clock in seconds. Returns when
  // (on that clock) the first of them starts: after what is queued, or now.
  double queue(std::span<const Tone> tones, double now);
  // Drops the tones not yet sounded.
  void silence();
  void close();

 private:
  void open();
  static void fill(void* self, Uint8* stream, int length);

  struct Note {
    double frequency;
    std::int64_t samples;
  };
  bool tried_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::deque<Note> notes_;  // guarded by the device lock (the callback runs on SDL's thread)
  double phase_ = 0;
  ToneSchedule schedule_;
};

}  // namespace svc::host
