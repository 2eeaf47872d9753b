// The window host: the emulated screen in an SDL window, keys from SDL's
// keyboard events, the system clock, the speaker on SDL audio.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "services/host/audio.h"
#include "services/host/carried_keys.h"
#include "services/host/host_factories.h"
#include "services/host/png_writer.h"
#include "services/host/recorder.h"
#include "services/host/window_icon.h"
#include "services/host/window_keys.h"
#include "services/host/window_layout.h"
#include "services/host/window_placement.h"
#include "services/host/window_presenter.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/clock.h"
#include "services/system/keyboard.h"
#include "services/system/program_state.h"

namespace svc::host {
namespace {

using Clock = std::chrono::steady_clock;

// These two variables carry state from one program to the next: handover_environment() supplies
// them and the constructor of the following program's host reads them.
constexpr const char* chain_variable = "ORVELANT_CHAIN_START";      // microseconds since the epoch
constexpr const char* record_variable = "ORVELANT_RECORD_SNAPS";    // snap lines already recorded
// The shortest time between two pictures drawn because of screen changes, about 60 a second.
constexpr auto present_interval = std::chrono::milliseconds(16);

// Wall-clock time, because the value has to mean the same in the next process of the chain.
std::int64_t epoch_microseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Accepts a variable only if the whole text is a decimal number: unset, empty and "12x" all give
// nullopt, so callers can fall back to a default.
std::optional<std::int64_t> integer_variable(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (*end != '\0') return std::nullopt;
  return value;
}

std::optional<Placement> carried_placement() {
  const char* text = std::getenv(placement_variable);
  return text ? decode_placement(text) : std::nullopt;
}

std::string program_name() {
  std::string name(module_name());
  if (name.empty()) name = "orvelant";
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The window is opened lazily: poll(), now() and wait() each call open() first, and service() then
// does the recurring work. It passes SDL events to handle(), which feeds the keyboard queue, and
// redraws when the display's generation has moved on. Closing the window surfaces as a ProgramEnd
// exception out of whichever of these calls was running.
class WindowHost final : public Host {
 public:
  // No window is opened here. The first program of a chain finds no start time in the environment
  // and takes the present moment; later ones inherit it, so recorded key times keep counting from
  // the same origin.
  WindowHost()
      : chain_start_us_(integer_variable(chain_variable).value_or(epoch_microseconds())),
        placement_(carried_placement()),
        speaker_(program_name()) {
    const char* scale = std::getenv("ORVELANT_SCALE");
    scaling_ = scale && std::string_view(scale) == "integer" ? Scaling::integer : Scaling::aspect;
    if (const char* record = std::getenv("ORVELANT_RECORD"); record && *record) {
      // A carried snap count also shows that an earlier program was already recording; without one
      // the count starts at 0.
      const auto snaps = integer_variable(record_variable);
      recorder_.emplace(record, snaps.has_value(), static_cast<int>(snaps.value_or(0)), clock_text());
    }
    timing_ = std::getenv("ORVELANT_HOST_TIMING") != nullptr;
    restore_typed_keys();
  }

  ~WindowHost() override { close(); }

  void poll() override {
    open();
    // Programs wait for keys by polling in a loop. The one-millisecond pause keeps such a loop
    // from using a whole processor core, and is skipped when an event came or a key is already
    // waiting.
    if (!service() && keyboard::empty()) SDL_Delay(1);
  }

  double now() override {
    open();
    // A loop over the clock alone stays responsive too, without pumping on every reading.
    const auto t = Clock::now();
    // Events are pumped at most once per millisecond here, so a tight timing loop mostly pays for
    // reading the clock.
    if (t - last_service_ >= std::chrono::milliseconds(1)) service();
    return seconds_of_day();
  }

  void wait(double seconds) override {
    open();
    // Written as a negated comparison so that NaN becomes 0 as well; seconds <= 0 would let it
    // through.
    if (!(seconds > 0)) seconds = 0;
    // The cap also keeps the conversion to clock ticks below from overflowing on a huge value.
    if (seconds > seconds_per_day) seconds = seconds_per_day;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Servicing comes before the time check, so even a wait of 0 takes in events once. Sleeping in
    // slices of at most 2 ms keeps keys and redraws going during a long wait.
    for (;;) {
      service();
      const auto left = until - Clock::now();
      if (left <= Clock::duration::zero()) return;
      std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(2)));
    }
  }

  double queue_tones(std::span<const Tone> tones) override {
    const double day = seconds_of_day();
    const double steady = steady_seconds();
    // The speaker works on the steady clock, the programs on the time of day. Only the distance is
    // carried over: at day time 100 and steady time 5000, a result of 5002.5 becomes 102.5.
    return day + (speaker_.queue(tones, steady) - steady);
  }

  void present() override {
    // Draws at once, regardless of present_interval, but does not open a window for it.
    if (window_) show();
  }

  std::vector<std::pair<std::string, std::string>> handover_environment() override {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back(chain_variable, std::to_string(chain_start_us_));
    // Left out when there is neither an open window nor a placement from before; the next program
    // then uses its default size.
    if (const auto p = current_placement()) entries.emplace_back(placement_variable, encode_placement(*p));
    if (recorder_) entries.emplace_back(record_variable, std::to_string(recorder_->snaps()));
    entries.push_back(typed_keys_entry());
    return entries;
  }

  // The tones still queued were the ended program's: its process would have
  // taken them along.
  void next_program() override { speaker_.silence(); }

  void shutdown() override { close(); }

 private:
  static double seconds_of_day() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // The fraction is measured against the same whole second that was split into hours and
    // minutes, so the parts add up: 01:02:03.25 gives 3600 + 120 + 3 + 0.25 = 3723.25.
    const auto fraction = now - std::chrono::system_clock::from_time_t(whole);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           std::chrono::duration<double>(fraction).count();
  }

  static std::string clock_text() {
    const std::time_t whole = std::time(nullptr);
    std::tm local{};
    localtime_r(&whole, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
  }

  // Steady time does not jump when the system clock is set, so queued tones keep their spacing.
  double steady_seconds() const {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  }

  double chain_seconds() const { return static_cast<double>(epoch_microseconds() - chain_start_us_) / 1e6; }

  // Without any display SDL falls back to a driver that draws into memory,
  // where nobody would ever see the window (or could close it).
  static bool shows_anything() {
    // The driver is known only after SDL's video part has started, so this must run after
    // initialisation. A driver asked for by name through SDL_VIDEODRIVER is accepted whatever it
    // is, even one that draws into memory.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
  }

  void open() {
    // A non-null window_ means everything below has been done, which makes it cheap to call open()
    // at the start of each operation.
    if (window_) return;
    const auto opening = Clock::now();
    // Without a Wayland session there is no point in asking Wayland (it would
    // only add a line of its own to the "no display" message).
    if (!std::getenv("WAYLAND_DISPLAY")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
    // The order of the conditions matters: shows_anything() is evaluated only once initialisation
    // has succeeded, and nothing is checked if video was already running.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !shows_anything())) {
      std::fprintf(stderr,
                   "%s: kein Bildschirm gefunden (no display found); f\xC3\xBCr Tests und Aufnahmen "
                   "ORVELANT_HOST=headless setzen\n",
                   program_name().c_str());
      SDL_Quit();
      throw HostExit{1};
    }
    Placement p = placement_.value_or(Placement{});
    if (!placement_) {
      SDL_DisplayMode desktop{};
      // If the desktop size cannot be read, the default is worked out as for a 1280 x 960 desktop.
      const Area size = SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? default_window_size(desktop.w, desktop.h)
                                                                     : default_window_size(1280, 960);
      p.width = size.width;
      p.height = size.height;
    }
    // Kept even when starting in fullscreen, so that current_placement() still has a windowed size
    // and position to hand on.
    windowed_ = p;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = p.positioned ? p.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = p.positioned ? p.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow("Das ORVELANT", x, y, p.width, p.height, flags);
    if (!window_) {
      std::fprintf(stderr, "%s: kein Fenster (no window): %s\n", program_name().c_str(), SDL_GetError());
      throw HostExit{1};
    }
    show_window_icon(window_);
    fullscreen_ = p.fullscreen;
    // SDL reads this hint when a texture is created, so it has to be set before the presenter
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The software renderer draws straight into the window's own surface; an
    // OpenGL-backed surface would start a GL driver for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* renderer = std::getenv("ORVELANT_RENDERER");
    const Uint32 renderer_flags =
        renderer && std::string_view(renderer) == "accelerated" ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    renderer_ = SDL_CreateRenderer(window_, -1, renderer_flags);
    // If the requested kind of renderer is not available, flags of 0 let SDL choose any it has.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
      std::fprintf(stderr, "%s: kein Fenster (no renderer): %s\n", program_name().c_str(), SDL_GetError());
      throw HostExit{1};
    }
    presenter_ = std::make_unique<Presenter>(renderer_);
    // Without this call SDL need not send SDL_TEXTINPUT, the event from which handle() takes typed
    // characters.
    SDL_StartTextInput();
    show();
    if (timing_) {
      const auto took = std::chrono::duration<double, std::milli>(Clock::now() - opening).count();
      std::fprintf(stderr, "%s: window shown at %lld us, opened in %.1f ms\n", program_name().c_str(),
                   static_cast<long long>(epoch_microseconds()), took);
    }
  }

  // Runs from both shutdown() and the destructor, so a second call must find nothing to do: the
  // pointers are cleared after use. The order is fixed too, since the presenter draws through the
  // renderer and the renderer belongs to the window.
  void close() {
    if (timing_ && window_)
      std::fprintf(stderr, "%s: window closed at %lld us\n", program_name().c_str(),
                   static_cast<long long>(epoch_microseconds()));
    speaker_.close();
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    // With 0 as argument SDL_WasInit reports every subsystem in use, so SDL_Quit is skipped when
    // nothing was started.
    if (SDL_WasInit(0)) SDL_Quit();
  }

  // Takes in the window's events and presents when due; true when an event came.
  bool service() {
    last_service_ = Clock::now();
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      any = true;
      handle(event);
    }
    // A change that comes too soon after the last picture is not lost: the generations still
    // differ at the next call, which draws it once the interval has passed. An exposed or resized
    // window is redrawn without waiting.
    const bool changed = display().generation != shown_generation_;
    if (exposed_ || (changed && Clock::now() - last_present_ >= present_interval)) show();
    return any;
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // The exception leaves through service() and the host call that ran it, so events behind
        // this one stay unread.
        throw ProgramEnd{};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{};
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          exposed_ = true;
        break;
      case SDL_KEYDOWN:
        // The host's own keys are tested first so they never reach the program. Repeats of a held
        // key are swallowed as well, or holding Alt+Enter would flip the mode back and forth.
        if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)) {
          if (!event.key.repeat) toggle_fullscreen();
        } else if (event.key.keysym.sym == SDLK_F12) {
          if (!event.key.repeat) screenshot();
        } else if (const auto key = key_of_key_down(event.key)) {
          type(*key);
        }
        break;
      case SDL_TEXTINPUT:
        // One event may bring several characters; each is queued as a separate key press.
        for (char c : keys_of_text_input(event.text.text)) type(std::string(1, c));
        break;
      default:
        break;
    }
  }

  // Both kinds of key event end here, so the recording holds the same keys in the same order as
  // the keyboard queue.
  void type(const std::string& key) {
    if (recorder_) recorder_->key(chain_seconds(), key);
    keyboard::push(key);
  }

  void toggle_fullscreen() {
    // Has to happen before fullscreen_ flips: afterwards current_placement() would return the old
    // windowed_ instead of asking SDL. The result is never empty here, as events are handled only
    // while a window exists.
    if (!fullscreen_) windowed_ = *current_placement();
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    exposed_ = true;
  }

  // Before the window opens this is the placement inherited from the previous program, if any. In
  // fullscreen it is the remembered windowed place with the flag set, because SDL would report the
  // size of the whole screen.
  std::optional<Placement> current_placement() const {
    if (!window_) return placement_;
    if (fullscreen_) {
      Placement p = windowed_;
      p.fullscreen = true;
      return p;
    }
    Placement p;
    p.positioned = true;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
  }

  void screenshot() {
    const std::time_t whole = std::time(nullptr);
    std::tm local{};
    localtime_r(&whole, &local);
    char name[64];
    // The name has no folder, so the picture lands in the current working directory; the full path
    // is printed for the user.
    std::strftime(name, sizeof name, "orvelant-%Y%m%d-%H%M%S.png", &local);
    if (write_png(name, render_visible_screen()))
      std::fprintf(stderr, "%s\n", std::filesystem::absolute(name).c_str());
    else
      std::fprintf(stderr, "%s: cannot write %s\n", program_name().c_str(), name);
  }

  // Needs the presenter, so callers make sure the window is open. The generation is noted before
  // drawing, which marks the current contents as shown for service().
  void show() {
    exposed_ = false;
    shown_generation_ = display().generation;
    last_present_ = Clock::now();
    presenter_->show(render_visible_screen(), scaling_);
  }

  std::int64_t chain_start_us_;
  std::optional<Placement> placement_;  // from the previous program of the chain
  Placement windowed_;                  // the place to go back to from fullscreen
  Scaling scaling_ = Scaling::aspect;
  std::optional<Recorder> recorder_;
  Speaker speaker_;
  // Owned by this class as raw pointers and released only in close(); null means not open.
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  bool fullscreen_ = false;
  bool timing_ = false;  // ORVELANT_HOST_TIMING: when the window opens and closes, for measuring hand-overs
  bool exposed_ = false;
  // All bits set, a value the display's counter does not start from in practice, so nothing counts
  // as shown before the first picture.
  std::uint64_t shown_generation_ = ~std::uint64_t{0};
  Clock::time_point last_present_{}, last_service_{};
};

}  // namespace

std::unique_ptr<Host> make_window_host() { return std::make_unique<WindowHost>(); }

}  // namespace svc::host
