// A host connects the emulated PC to the real machine: it shows the visible
// screen, feeds keys into the keyboard queue, tells the time, plays the
// speaker's tones and sleeps when a program polls without anything happening.
// The programs never see it; only the services call it.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/interface/step_view.h"

namespace svc::host {

struct Tone {
  double frequency = 0;  // Hz; 0 is a silence
  double duration = 0;   // seconds
};

// Thrown by a host to end the program with an exit code of its own (the
// headless host's "script ended").
struct HostExit {
  int code;
};

class Host {
 public:
  virtual ~Host() = default;

  // Pictures: the visible page goes to the screen when it is whole, at the
  // program's waits (a poll that finds no key and sleeps, a pacing wait, a
  // wait for a key), not at the polls and clock readings a program makes
  // while it draws; a change it has not waited after for one display refresh
  // goes out at any call anyway. hosts/common/whole_pictures.h keeps that
  // bookkeeping for every host that presents (the window host paces it by
  // its display's refresh in hosts/window/window_pictures.h).
  //
  // From every poll_key: take in pending input (into the keyboard queue). A
  // poll after a round that drew nothing may sleep until the clock's next
  // tick or a key, and presents a changed picture; one after a round that did
  // not read the clock either, until a key (or a stop). A loop that works
  // between its polls draws or reads the clock, or does not poll.
  virtual void poll() = 0;
  // Seconds since midnight, unquantised (the services make clock ticks of it).
  virtual double now() = 0;
  // A pacing wait; keeps the window alive and presents a changed picture.
  virtual void wait(double seconds) = 0;
  // From a service that waits on the host's system instead of the host (a
  // printer that takes nothing, a print spooler's program), every few
  // milliseconds: takes in the window's events, and ends the program as the
  // host's own waits do when it is to stop (ProgramEnd after a stop signal or
  // the window closed; the display gone ends the process at once). Nothing
  // else happens: no sleep, no clock reading.
  virtual void check_stop() {}
  // Appends tones to the speaker, to sound one after another after what is
  // already queued (or from now when the speaker is idle). Returns at once,
  // with the time (on the now() clock) at which the first of them starts.
  virtual double queue_tones(std::span<const Tone> tones) = 0;
  // Shows what is on the screen now, whole or not (before a long
  // computation, at the end).
  virtual void present() = 0;
  // Environment entries that carry the host's state to the next program of
  // the chain (window place, virtual time, script position, typed-ahead keys).
  virtual std::vector<std::pair<std::string, std::string>> handover_environment() = 0;
  // Between two programs of the chain in this process: what belonged to the
  // program that ended goes, as it would with its process; the window stays.
  virtual void next_program() = 0;
  // Before the process ends or is replaced.
  virtual void shutdown() = 0;

  // A file of the programs has been written and closed, or deleted: the
  // browser host writes it back to the browser's storage.
  virtual void file_changed(const std::filesystem::path& /*file*/) {}
  // One printout as UTF-8 text with LF line ends, where printouts go to the
  // host (in the page, which offers it as a download; the desktop prints
  // without the host). False when the host cannot take it.
  virtual bool deliver_printout(std::string_view /*text*/) { return false; }
  // What happened outside the picture that the user is to learn of: a
  // printout or a screenshot saved (message "Ausdruck gespeichert: PATH"),
  // a printout sent. The window host shows the message in its title for a
  // few seconds and as a desktop notification, with `detail` (the file's
  // whole path) below it. Never drawn into the emulated screen.
  virtual void announce(std::string_view /*message*/, std::string_view /*detail*/) {}
  // What the running program's step shows now (hosts/interface/step_view.h),
  // each time it starts or changes; an empty view (no name) between two
  // programs, when the step that was told is gone. A host that does nothing
  // with it keeps this default.
  virtual void tell_step(const StepView& /*step*/) {}
  // A second start: another process (its number, 0 when unknown) runs the
  // presentation on this installation folder already. Its window comes to
  // the front, and the message is shown where the host shows such words
  // (the window host: a desktop notification); this process then ends. A
  // host without windows keeps this default.
  virtual void point_to_running_presentation(long /*process_id*/, std::string_view /*message*/) {}
};

// The host chosen by ORVELANT_HOST (headless) or the window host by default.
// Created on first use, so a program that only prints and ends opens no window.
Host& current();
// Whether the host that current() is yet to make is the window host: none
// is made or put in so far, and ORVELANT_HOST does not ask for another.
bool window_host_pending();
// Whether current() has made (or install() has put in) a host yet; the
// program's end presents and shuts down only a host that exists.
bool created();
// Puts a host of the caller's in place (tests with a host of their own).
void install(std::unique_ptr<Host> host);

}  // namespace svc::host
