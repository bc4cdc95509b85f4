#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dialogs.h"
#include "platform/frame_changes.h"
#include "platform/input_state.h"
#include "platform/key_events.h"
#include "platform/mixer.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/start_trace.h"
#include "platform/utf8.h"

namespace plat {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

void mixCallback(void*, Uint8* stream, int bytes) {
  detail::mixAudio(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

// Our mouse buttons: 1 left, 2 right, 3 middle.
int buttonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

bool depthMatches(int depth, Uint32 format) {
  const int bits = SDL_BITSPERPIXEL(format);
  if (depth == 16) return bits == 15 || bits == 16;
  return bits == 24 || bits == 32;
}

// What the accelerated renderer is, as far as can be told without making one:
// with no graphics device to open, or an X server that offers no direct
// rendering (Xvfb, VNC), OpenGL can only be a software rasterizer.
bool noGpuLikely(SDL_Window* window) {
#ifdef __linux__
  std::error_code ec;
  const bool devices =
      std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
  if (!devices) return true;
#endif
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // libX11 is already loaded by SDL's X11 driver; nothing is linked for this.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool direct = true;
  if (query) {
    int op = 0, event = 0, error = 0;
    direct = query(info.info.x11.display, "DRI3", &op, &event, &error) ||
             query(info.info.x11.display, "DRI2", &op, &event, &error);
  }
  SDL_UnloadObject(x11);
  return !direct;
}

// Set when the connection to the X server broke: nothing may talk to it any
// more, not even to close the window (SDL would wait for its answer for ever).
bool displayLost = false;

// Xlib ends the program when its connection breaks (the X server ended);
// the end-of-program work (saving the profiles) still runs, but the window
// is left alone.
int onDisplayLost(Display*) {
  displayLost = true;
  std::printf("The connection to the display was lost; the game ends.\n");
  std::exit(1);
}

void watchX11Connection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // Loaded already by SDL's X11 driver; it stays loaded with it.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return;
  using Handler = int (*)(Display*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(x11, "XSetIOErrorHandler")))
    set(onDisplayLost);
}

// Starts SDL's video. A busy X server may refuse a new connection for a
// moment (seen as "x11 not available" on a loaded machine); SDL then fails,
// or takes its next driver, an off-screen one whose windows nobody sees, and
// the game would play on unseen. So where a display is set, a start that
// failed or found no real display (unless that driver was asked for) is
// tried again for a while and at last reported as no video.
bool startVideo() {
  const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  const char* display = SDL_getenv("DISPLAY");
  if (!display || !*display) display = SDL_getenv("WAYLAND_DISPLAY");
  const bool displaySet = display && *display;
  const bool driverAsked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  const int attempts = displaySet ? 20 : 1;
  for (int attempt = 1;; ++attempt) {
    if (SDL_Init(systems) == 0) {
      const char* driver = SDL_GetCurrentVideoDriver();
      const bool unseen =
          driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
      if (!displaySet || driverAsked || !unseen) return true;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      SDL_SetError("the display %s could not be opened", display);
    }
    if (attempt == attempts) return false;
    SDL_Delay(100);
  }
}

// True when the renderer just made draws on the processor after all.
bool rendererIsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string text = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(soft) != std::string::npos) return true;
  return false;
}

// A real window with real input and sound. Frames are drawn by the shared
// software renderer into a framebuffer in our memory, so images need no care
// when the display is closed and reopened. With a graphics card the frame is
// uploaded to a streaming texture and presented by the accelerated renderer
// (which also gives the retrace in full screen); without one, that renderer
// would be a software rasterizer that copies, scales and hands over the whole
// frame again on its own threads, so the frame goes straight into the
// window's surface instead. Either way only what changed since the last frame
// is sent, and nothing when the frame is the same.
class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  bool openDisplay(int width, int height, int depth, int hz) override;
  void closeDisplay() override;
  void present(const Pixmap& framebuffer, int sync, bool unchanged,
               const std::vector<FrameRect>* changed) override;
  int desktopWidth() override { return desktopMode().w; }
  int desktopHeight() override { return desktopMode().h; }
  void setTitle(const std::string& title) override;
  void poll(InputState& input) override;
  void showMouse(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
  void moveMouse(int x, int y) override;
  int millisecs() override { return static_cast<int>(SDL_GetTicks64()); }
  void delay(int ms) override {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }
  void messageBox(const std::string& title, const std::string& text, bool serious) override;
  std::string requestFile(const std::string& title, const std::string& filter, bool save,
                          const std::string& initialPath) override {
    return zenityRequestFile(title, filter, save, initialPath);
  }
  bool fileDialogsAvailable() override { return zenityAvailable(); }
  bool openBrowser(const std::string& url) override { return launchXdgOpen(url); }
  std::string presentPath() const;

 private:
  SDL_DisplayMode desktopMode();
  bool findFullScreenMode(int width, int height, int depth, int hz, SDL_DisplayMode& found);
  bool wantAccelerated();
  bool makeRenderer(int width, int height, Uint32 flags);
  bool useWindowSurface(int width, int height);
  void presentToSurface(const uint32_t* frame, int w, int h, bool unchanged,
                        const std::vector<FrameRect>* changed);
  void presentWithRenderer(const uint32_t* frame, int w, int h, bool unchanged,
                           const std::vector<FrameRect>* changed);
  void reportPath();
  void setVsync(bool on);
  void waitForSlot();
  double nowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
  void windowEvent(const SDL_WindowEvent& event, InputState& input);
  void keyEvent(const SDL_KeyboardEvent& event, InputState& input);

  bool video_ = false;
  SDL_AudioDeviceID audio_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Frames go to the window's own surface rather than through a renderer.
  bool surfacePath_ = false;
  // What the window shows, kept for comparing the next frame with (the
  // window's surface serves itself when it has our pixel layout).
  std::vector<uint32_t> shown_;
  SDL_Surface* lastSurface_ = nullptr;
  // The next frame is sent whole (a new, resized or uncovered window).
  bool sendAll_ = true;
  bool reported_ = false;
  // SDL's framebuffer-acceleration hint as the user set it: -1 not set,
  // 0 never use the accelerated renderer, 1 always.
  int accelHint_ = -1;
  // The accelerated renderer turned out to be a software one: later
  // displays skip it.
  bool softwareGl_ = false;
  int width_ = 0;
  int height_ = 0;
  bool fullScreen_ = false;
  bool vsync_ = false;
  bool vsyncWorks_ = false;
  double nextSlot_ = 0;
  std::string title_;
  std::vector<uint32_t> convert_;
};

SdlBackend::SdlBackend() {
  if (const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) {
    if (*hint == '0' || SDL_strcasecmp(hint, "false") == 0 || SDL_strcasecmp(hint, "software") == 0)
      accelHint_ = 0;
    else
      accelHint_ = 1;
  }
  // The window's surface is always the native one, never SDL's own texture
  // stand-in (which would make the accelerated renderer anyway).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  video_ = startVideo();
  if (!video_) std::printf("No video: %s\n", SDL_GetError());
  if (video_) watchX11Connection();
  traceStart("video");

  // The game plays on without sound when there is no audio device.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = detail::kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = mixCallback;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_ != 0)
      SDL_PauseAudioDevice(audio_, 0);
    else
      std::printf("No sound: %s\n", SDL_GetError());
  } else {
    std::printf("No sound: %s\n", SDL_GetError());
  }
  std::fflush(stdout);
  traceStart("audio");
}

SdlBackend::~SdlBackend() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (displayLost) return;
  closeDisplay();
  SDL_Quit();
}

SDL_DisplayMode SdlBackend::desktopMode() {
  SDL_DisplayMode mode{};
  if (!video_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) mode = SDL_DisplayMode{};
  return mode;
}

bool SdlBackend::findFullScreenMode(int width, int height, int depth, int hz,
                                    SDL_DisplayMode& found) {
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    if (mode.w != width || mode.h != height || !depthMatches(depth, mode.format)) continue;
    if (hz > 0 && mode.refresh_rate != 0 && std::abs(mode.refresh_rate - hz) > 1) continue;
    found = mode;
    return true;
  }
  return false;
}

bool SdlBackend::openDisplay(int width, int height, int depth, int hz) {
  closeDisplay();
  if (!video_ || width <= 0 || height <= 0) return false;

  SDL_DisplayMode mode{};
  const bool fullScreen = depth != 0;
  if (fullScreen && !findFullScreenMode(width, height, depth, hz, mode)) return false;

  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_HIDDEN);
  if (!window_) {
    std::printf("Cannot open a %dx%d window: %s\n", width, height, SDL_GetError());
    std::fflush(stdout);
    return false;
  }
  if (fullScreen && (SDL_SetWindowDisplayMode(window_, &mode) != 0 ||
                     SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)) {
    std::printf("Cannot switch to %dx%d full screen: %s\n", width, height, SDL_GetError());
    std::fflush(stdout);
    closeDisplay();
    return false;
  }
  fullScreen_ = fullScreen;
  traceStart("window");
  const bool made = (wantAccelerated() && makeRenderer(width, height, SDL_RENDERER_ACCELERATED)) ||
                    useWindowSurface(width, height) ||
                    makeRenderer(width, height, SDL_RENDERER_SOFTWARE);
  if (!made) {
    closeDisplay();
    return false;
  }
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  SDL_StartTextInput();
  nextSlot_ = 0;
  traceStart("display");
  return true;
}

bool SdlBackend::wantAccelerated() {
  if (accelHint_ >= 0) return accelHint_ == 1;
  if (!softwareGl_ && noGpuLikely(window_)) softwareGl_ = true;
  return !softwareGl_;
}

bool SdlBackend::makeRenderer(int width, int height, Uint32 flags) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) {
    std::printf("No renderer: %s\n", SDL_GetError());
    std::fflush(stdout);
    return false;
  }
  if ((flags & SDL_RENDERER_ACCELERATED) && accelHint_ != 1 && rendererIsSoftware(renderer_)) {
    softwareGl_ = true;
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  // The framebuffer keeps its size whatever the window does; the logical
  // size scales it into the window and maps mouse positions back into it.
  SDL_RenderSetLogicalSize(renderer_, width, height);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  if (!texture_) {
    std::printf("No texture: %s\n", SDL_GetError());
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  width_ = width;
  height_ = height;
  vsync_ = false;
  vsyncWorks_ = SDL_RenderSetVSync(renderer_, 0) == 0;
  surfacePath_ = false;
  sendAll_ = true;
  reported_ = false;
  return true;
}

// Frames are copied into the window's surface, which the window system
// shows without any further copy on our side (shared memory on X11).
bool SdlBackend::useWindowSurface(int width, int height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w != width || surface->h != height) return false;
  width_ = width;
  height_ = height;
  vsync_ = vsyncWorks_ = false;
  surfacePath_ = true;
  lastSurface_ = nullptr;
  sendAll_ = true;
  reported_ = false;
  return true;
}

void SdlBackend::closeDisplay() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  surfacePath_ = false;
  lastSurface_ = nullptr;
  shown_.clear();
  width_ = height_ = 0;
  fullScreen_ = false;
}

void SdlBackend::setVsync(bool on) {
  if (on == vsync_ || !vsyncWorks_) return;
  if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0)
    vsync_ = on;
  else
    vsyncWorks_ = false;
}

// Sleeps until the next 1000/60 ms slot. Slots are counted from a fixed start
// so the rate does not drift; a frame that is late by more than one slot
// starts a new count rather than rushing to catch up.
void SdlBackend::waitForSlot() {
  double now = nowMs();
  if (nextSlot_ == 0 || now > nextSlot_ + kFrameMs) {
    nextSlot_ = now + kFrameMs;
    return;
  }
  while (now < nextSlot_) {
    SDL_Delay(static_cast<Uint32>(std::ceil(nextSlot_ - now)));
    now = nowMs();
  }
  nextSlot_ += kFrameMs;
}

void SdlBackend::present(const Pixmap& framebuffer, int sync, bool unchanged,
                         const std::vector<FrameRect>* changed) {
  if (!renderer_ && !surfacePath_) return;
  // sync < 0: the game's own pacing (the retrace in full screen, 60 Hz slots
  // in a window); 1: the retrace everywhere; 0: at once. Where there is no
  // retrace to wait for (the window's surface, a renderer without one), the
  // 60 Hz slots stand in for it, so that a loop waiting on the retrace does
  // not spin at full speed.
  const bool wantVsync = sync > 0 || (sync < 0 && fullScreen_);
  setVsync(wantVsync);
  if (sync != 0 && !(wantVsync && vsync_)) waitForSlot();

  const int w = framebuffer.width();
  const int h = framebuffer.height();
  const uint32_t* frame = framebuffer.argb();
  if (framebuffer.format() != Pixmap::Format::RGBA8888) {
    convert_.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        convert_[static_cast<size_t>(y) * w + x] = framebuffer.readPixel(x, y);
    frame = convert_.data();
  }
  if (surfacePath_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && surface->w == w && surface->h == h) {
      presentToSurface(frame, w, h, unchanged, changed);
      return;
    }
    // The window's size no longer fits the frame: let a renderer scale it.
    surfacePath_ = false;
    if (!makeRenderer(w, h, SDL_RENDERER_SOFTWARE)) return;
  }
  presentWithRenderer(frame, w, h, unchanged, changed);
}

void SdlBackend::presentToSurface(const uint32_t* frame, int w, int h, bool unchanged,
                                  const std::vector<FrameRect>* changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != lastSurface_) sendAll_ = true;
  lastSurface_ = surface;
  // The window shows this frame already: comparing it row by row would
  // find nothing to send.
  if (unchanged && !sendAll_) return;
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                      surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::vector<FrameRect> sent;
  if (direct) {
    sent = copyChanges(frame, w, h, static_cast<uint32_t*>(surface->pixels),
                       static_cast<size_t>(surface->pitch) / 4, sendAll_, 16, changed);
  } else {
    shown_.resize(static_cast<size_t>(w) * h);
    sent = copyChanges(frame, w, h, shown_.data(), static_cast<size_t>(w), sendAll_, 16, changed);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const int bytes = surface->format->BytesPerPixel;
    for (const FrameRect& r : sent)
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888,
                        frame + static_cast<size_t>(r.y) * w + r.x, w * 4, surface->format->format,
                        pixels + static_cast<size_t>(r.y) * surface->pitch + r.x * bytes,
                        surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  sendAll_ = false;
  if (sent.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(sent.size());
  for (const FrameRect& r : sent) rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  reportPath();
}

void SdlBackend::presentWithRenderer(const uint32_t* frame, int w, int h, bool unchanged,
                                     const std::vector<FrameRect>* changed) {
  if (w != width_ || h != height_ || !texture_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderSetLogicalSize(renderer_, w, h);
    width_ = w;
    height_ = h;
    sendAll_ = true;
  }
  shown_.resize(static_cast<size_t>(w) * h);
  if (!unchanged || sendAll_) {
    for (const FrameRect& r :
         copyChanges(frame, w, h, shown_.data(), static_cast<size_t>(w), sendAll_, 16, changed)) {
      const SDL_Rect rect{r.x, r.y, r.w, r.h};
      SDL_UpdateTexture(texture_, &rect, frame + static_cast<size_t>(r.y) * w + r.x, w * 4);
    }
  }
  sendAll_ = false;
  // The back buffer holds nothing after a present: the texture is drawn
  // every frame, but uploaded only where it changed.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  reportPath();
}

std::string SdlBackend::presentPath() const {
  if (surfacePath_) return "window surface";
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
  return std::string(info.name) + " renderer";
}

// One line when a display shows its first frame: how it shows them.
void SdlBackend::reportPath() {
  if (reported_) return;
  reported_ = true;
  traceStart("first frame");
  std::printf("Display %dx%d: frames through the %s\n", width_, height_, presentPath().c_str());
  std::fflush(stdout);
}

void SdlBackend::setTitle(const std::string& title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlBackend::moveMouse(int x, int y) {
  if (window_ && surfacePath_) {
    SDL_WarpMouseInWindow(window_, x, y);
  } else if (window_ && renderer_) {
    int wx = x;
    int wy = y;
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
  }
  inputState().mouseMoved(x, y);
}

void SdlBackend::windowEvent(const SDL_WindowEvent& event, InputState& input) {
  // A window closed for a mode change still reports losing focus; only the
  // one on screen counts.
  if (!window_ || event.windowID != SDL_GetWindowID(window_)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      input.suspended = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      input.suspended = false;
      sendAll_ = true;
      break;
    // What the window showed may be gone: the next frame is sent whole.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      sendAll_ = true;
      break;
    default:
      break;
  }
}

void SdlBackend::keyEvent(const SDL_KeyboardEvent& event, InputState& input) {
  const int vk = sdlkeys::virtualKey(event.keysym.sym, event.keysym.scancode);
  if (vk == 0) return;
  // Held keys repeat their character but count as one hit.
  if (event.type == SDL_KEYDOWN)
    keyGoesDown(input, vk, event.repeat != 0);
  else
    keyGoesUp(input, vk);
}

void SdlBackend::poll(InputState& input) {
  if (!video_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        input.terminate = true;
        break;
      case SDL_WINDOWEVENT:
        windowEvent(event.window, input);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        keyEvent(event.key, input);
        break;
      case SDL_TEXTINPUT: {
        const std::string text = event.text.text;
        for (size_t pos = 0; pos < text.size();)
          input.typed(static_cast<int>(utf8::next(text, pos)));
        break;
      }
      case SDL_MOUSEMOTION:
        input.mouseMoved(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = buttonOf(event.button.button);
        if (button == 0) break;
        input.mouseMoved(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
          input.mousePressed(button);
        else
          input.mouseReleased(button);
        break;
      }
      case SDL_MOUSEWHEEL: {
        const int steps =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (steps != 0) input.wheel(steps);
        break;
      }
      default:
        break;
    }
  }
}

void SdlBackend::messageBox(const std::string& title, const std::string& text, bool serious) {
  const Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), window_) != 0) {
    std::printf("[%s] %s\n", title.c_str(), text.c_str());
    std::fflush(stdout);
  }
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

std::string sdlPresentPath() {
  const auto* sdl = dynamic_cast<const SdlBackend*>(&backend());
  return sdl ? sdl->presentPath() : std::string();
}

}  // namespace plat
