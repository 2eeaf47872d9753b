/*
 * Turns queued tones into a square wave on an SDL audio device that is opened on demand and closed
 * again after a rest. queue places the tones on the caller's clock through the schedule and, while
 * a device is open, also adds them as notes counted in samples; fill uses these up on SDL's audio
 * thread. The notes are shared by both threads under the device lock, while the schedule is
 * touched only on the caller's side.
 */
#include "hosts/window/audio.h"
#include "hosts/window/window_messages.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

namespace svc::host {

namespace {

// The sound libraries below SDL write their own diagnostics straight to
// standard error while SDL probes them; a machine without a sound card would
// get a screenful of them. Our one line of warning says all the user needs.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the old descriptor was saved, since otherwise the destructor could not
    // bring standard error back.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

Speaker::~Speaker() { close(); }

void Speaker::open(double now) {
  {
    QuietStandardError quiet;
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (initialised_) {
    SDL_AudioSpec wanted{}, got{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &Speaker::fill;
    wanted.userdata = this;
    {
      QuietStandardError quiet;
      // Only the frequency may differ from the request, so fill can rely on 16-bit mono samples
      // and needs just the rate from got.
      device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device_ != 0) {
      rate_ = got.freq;
      phase_ = 0;
      // SDL opens a device paused; rate_ and phase_ are set before the callback starts reading
      // them.
      SDL_PauseAudioDevice(device_, 0);
      return;
    }
  }
  if (!warned_) std::fprintf(stderr, "%s: kein Ton (no sound): %s\n", program_name().c_str(), SDL_GetError());
  warned_ = true;
  retry_at_ = now + rest_seconds;
  // Also gives back the audio subsystem when only the device failed, so initialised_ never stays
  // true without a device.
  close();
}

void Speaker::silence() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
  notes_.clear();
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
  schedule_.clear();
}

double Speaker::rests_at() const {
  return initialised_ ? sounding_until_ + rest_seconds : std::numeric_limits<double>::infinity();
}

bool Speaker::rest(double now) {
  if (!initialised_ || now < rests_at()) return false;
  close();
  return true;
}

void Speaker::close() {
  if (device_ != 0) {
    // Once this returns the callback no longer runs, so the notes can be cleared without the lock.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  notes_.clear();
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initialised_ = false;
}

double Speaker::queue(std::span<const Tone> tones, double now) {
  if (device_ == 0 && now >= retry_at_ && std::any_of(tones.begin(), tones.end(), ToneSchedule::sounds)) open(now);
  if (device_ != 0) SDL_LockAudioDevice(device_);
  const double start = schedule_.queue(tones, now, [&](double, const Tone& tone) {
    // At 44100 samples a second a tone of 0.5 s becomes 22050 samples. Without a device the tone
    // only takes up time in the schedule.
    if (device_ != 0) notes_.push_back({tone.frequency, std::llround(tone.duration * rate_)});
  });
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
  sounding_until_ = std::max(sounding_until_, schedule_.end());
  return start;
}

// The audio thread: square wave samples for the notes at the queue's front.
void Speaker::fill(void* self, Uint8* stream, int length) {
  auto& speaker = *static_cast<Speaker*>(self);
  auto* samples = reinterpret_cast<Sint16*>(stream);
  const int count = length / static_cast<int>(sizeof(Sint16));
  constexpr Sint16 level = 3000;
  for (int i = 0; i < count; ++i) {
    while (!speaker.notes_.empty() && speaker.notes_.front().samples <= 0) speaker.notes_.pop_front();
    if (speaker.notes_.empty()) {
      samples[i] = 0;
      continue;
    }
    Note& note = speaker.notes_.front();
    --note.samples;
    if (note.frequency <= 0) {
      samples[i] = 0;
      continue;
    }
    // The phase is the position within one wave, from 0 up to 1: 441 Hz at a rate of 44100 adds
    // 0.01 a sample, so a wave takes 100 samples. It carries over from note to note.
    speaker.phase_ += note.frequency / speaker.rate_;
    speaker.phase_ -= std::floor(speaker.phase_);
    samples[i] = speaker.phase_ < 0.5 ? level : static_cast<Sint16>(-level);
  }
}

}  // namespace svc::host
