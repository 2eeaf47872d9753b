// The speaker on SDL audio: a square wave at each tone's frequency, silences
// as silence, played one after another from a queue. The timing is kept on
// the host's clock even where no audio device opens. SDL's audio, with the
// threads it runs, is there only while tones sound and a few seconds after:
// a quiet screen costs what a program without sound costs, and the next tone
// opens the device again.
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
  // Closes the device once the last tone has ended rest_seconds before `now`
  // (a device that did not open, at once); true when it closed it.
  bool rest(double now);
  // When rest will close the device, on the caller's clock; infinity when
  // nothing is open.
  double rests_at() const;
  bool is_open() const { return device_ != 0; }
  void close();

  static constexpr double rest_seconds = 3;

 private:
  void open(double now);
  static void fill(void* self, Uint8* stream, int length);

  struct Note {
    double frequency;
    std::int64_t samples;
  };
  bool initialised_ = false;  // SDL's audio, which a failed open leaves at once
  double retry_at_ = 0;       // a device that did not open is tried again from then on
  bool warned_ = false;       // the one line of warning where no device opens
  double sounding_until_ = 0;  // when the last tone queued ends
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::deque<Note> notes_;  // guarded by the device lock (the callback runs on SDL's thread)
  double phase_ = 0;
  ToneSchedule schedule_;
};

}  // namespace svc::host
