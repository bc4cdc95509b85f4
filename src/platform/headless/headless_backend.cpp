/*
 * Runs the platform layer without a window: it counts presents, keeps a simulated clock, feeds
 * input from a queue of events and records what the program asked of the desktop. The backend
 * object holds this state, and the free functions below read and change it through active(). A
 * present raises the frame counter, writes a waiting capture, calls the hooks and then moves the
 * clock; the poll after it applies the queued events that have come due. The queue must stay
 * sorted by frame, since poll looks only at its front.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <system_error>

#include "platform/headless/headless.h"
#include "platform/input_state.h"
#include "platform/key_events.h"
#include "platform/mixer.h"
#include "platform/system.h"
#include "platform/utf8.h"

namespace plat {
namespace {

// No window: frames go nowhere, and the clock moves by exactly one 60 Hz
// frame per present so frame loops run deterministically. Input comes from a
// script of events tagged with the frame they belong to.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  bool openDisplay(int width, int height, int depth, int hz) override;
  void closeDisplay() override { open_ = false; }
  void present(const Pixmap& framebuffer, int sync, bool unchanged,
               const std::vector<FrameRect>* changed) override;
  int desktopWidth() override { return desktopW_; }
  int desktopHeight() override { return desktopH_; }
  void setTitle(const std::string& title) override { title_ = title; }
  void poll(InputState& input) override;
  void showMouse(bool show) override { mouseShown_ = show; }
  // Takes effect at once on the global input state, without passing through the event queue.
  void moveMouse(int x, int y) override { inputState().mouseMoved(x, y); }
  int millisecs() override { return static_cast<int>(clock_ / 60); }
  void delay(int ms) override {
    // Nothing waits: the clock jumps, so delay(50) adds 3000 sixtieths and the audio moves on with
    // it. Widening before the multiplication keeps a large ms from overflowing int.
    if (ms > 0) advanceClock(int64_t{ms} * 60);
  }
  void messageBox(const std::string& title, const std::string& text, bool serious) override;
  std::string requestFile(const std::string& title, const std::string& filter, bool save,
                          const std::string& initialPath) override;
  bool fileDialogsAvailable() override { return fileDialogs_; }
  // No desktop: say what would have opened.
  bool openBrowser(const std::string& url) override {
    if (!browser_) return false;
    print("openURL: " + url);
    return true;
  }

  // The clock counts sixtieths of a millisecond, so that any number of 60 Hz
  // frames adds up exactly (N frames are N * 1000 / 60 ms, truncated).
  // Time moves the audio channels on by the samples that fall into it, so a
  // sound ends after its length on this clock as it would on a device.
  void advanceClock(int64_t sixtieths) {
    clock_ += sixtieths;
    // The total comes from the whole clock, not from this step, so fractions of a sample are not
    // lost. At a rate of 44100, one present makes clock_ 1000 and the total 735; a delay of 1 ms
    // then gives 1060 and 779, so the channels advance by 44.
    const int64_t samples = clock_ * detail::kMixRate / 60000;
    if (samples > samplesDone_) {
      detail::advanceAudio(static_cast<int>(samples - samplesDone_));
      samplesDone_ = samples;
    }
  }

  void apply(const headless::Event& event, InputState& input);
  void schedule(headless::Event event) {
    // Finds the place behind the events of the same frame, so posts keep their order: into frames
    // 2, 5, 5, 9 a new 5 goes just before the 9.
    auto at = std::upper_bound(
        pending_.begin(), pending_.end(), event.frame,
        [](int frame, const headless::Event& other) { return frame < other.frame; });
    pending_.insert(at, std::move(event));
  }

  int64_t clock_ = 0;
  int64_t samplesDone_ = 0;
  // Presents so far; an event is due once its frame is not above this.
  int frames_ = 0;
  bool lastUnchanged_ = false;
  // Tells whether lastChanged_ belongs to the last present; when false, the list may still hold
  // the places of an earlier one.
  bool lastChangedKnown_ = false;
  std::vector<FrameRect> lastChanged_;
  int desktopW_ = 1920;
  int desktopH_ = 1080;
  bool open_ = false;
  bool mouseShown_ = true;
  bool quiet_ = false;
  bool fileDialogs_ = true;
  bool browser_ = true;
  std::string title_;
  headless::DisplayRule rule_;
  std::vector<headless::DisplayRequest> requests_;
  std::deque<headless::Event> pending_;
  // Path waiting for the next present; empty means no capture is wanted.
  std::string captureNext_;
  headless::PresentHook presentHook_;
  headless::InputHook inputHook_;
  std::vector<std::string> captures_;
  std::vector<headless::Message> messages_;
  std::deque<std::string> fileAnswers_;
  std::vector<std::string> fileRequests_;
  std::vector<headless::FileRequest> fileRequestsMade_;
};

// The headless backend built last, null once that one is destroyed. It need not be the active
// backend, which is why active() compares the two.
HeadlessBackend* current = nullptr;

HeadlessBackend::HeadlessBackend() { current = this; }

HeadlessBackend::~HeadlessBackend() {
  // If a newer backend was built before this one goes, current already points to the newer one and
  // must stay.
  if (current == this) current = nullptr;
}

bool HeadlessBackend::openDisplay(int width, int height, int depth, int hz) {
  // A refused request leaves the display closed even if one was open before.
  open_ = false;
  // The rule is asked only about positive sizes, so 640 x 0 is refused whatever it would say.
  const bool ok = width > 0 && height > 0 && (!rule_ || rule_(width, height, depth));
  requests_.push_back({width, height, depth, hz, ok});
  open_ = ok;
  return ok;
}

void HeadlessBackend::present(const Pixmap& framebuffer, int, bool unchanged,
                              const std::vector<FrameRect>* changed) {
  // Counted first, so the hooks get the number this frame becomes. Input they post during present
  // 3 is tagged 3 and is due at the next poll.
  ++frames_;
  lastUnchanged_ = unchanged;
  lastChangedKnown_ = changed != nullptr;
  if (changed) lastChanged_ = *changed;
  if (!captureNext_.empty()) {
    const std::string path = std::move(captureNext_);
    // A moved-from string has no guaranteed content; without the clear the next present might save
    // again.
    captureNext_.clear();
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder. The error code is not examined: a
    // folder that could not be made shows up as a failed save below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (savePixmapPNG(framebuffer, path)) {
      captures_.push_back(path);
    } else {
      std::printf("capture failed: %s\n", path.c_str());
      std::fflush(stdout);
    }
  }
  if (presentHook_) presentHook_(framebuffer, frames_);
  if (inputHook_) inputHook_(frames_);
  // One 60 Hz frame, 1000 sixtieths. It comes after the hooks, so clockMs() read inside a hook
  // does not yet include this frame.
  advanceClock(1000);
}

// With frames_ at 2, a queue of frames 0, 2, 2, 5 gives up the first three and keeps the 5. An
// event posted while another is applied gets the current frame, so this same loop picks it up.
void HeadlessBackend::poll(InputState& input) {
  // Events are taken off the queue before they are applied, so a present
  // hook or a test that posts while polling cannot disturb the walk.
  while (!pending_.empty() && pending_.front().frame <= frames_) {
    const headless::Event event = std::move(pending_.front());
    pending_.pop_front();
    apply(event, input);
  }
}

void HeadlessBackend::apply(const headless::Event& event, InputState& input) {
  using headless::EventKind;
  switch (event.kind) {
    case EventKind::Move:
      input.mouseMoved(event.a, event.b);
      break;
    case EventKind::Click:
      input.mousePressed(event.a);
      input.mouseReleased(event.a);
      break;
    case EventKind::Down:
      input.mousePressed(event.a);
      break;
    case EventKind::Up:
      input.mouseReleased(event.a);
      break;
    case EventKind::Key:
    case EventKind::KeyDown:
      // Key shares this branch with KeyDown and adds the release, so one event makes a full
      // stroke.
      keyGoesDown(input, event.a);
      if (event.kind == EventKind::Key) keyGoesUp(input, event.a);
      break;
    case EventKind::KeyUp:
      keyGoesUp(input, event.a);
      break;
    case EventKind::Type:
      // The loop has no step of its own: utf8::next moves pos past the code point it returns.
      for (size_t pos = 0; pos < event.text.size();)
        input.typed(static_cast<int>(utf8::next(event.text, pos)));
      break;
    case EventKind::Wheel:
      input.wheel(event.a);
      break;
    case EventKind::Suspend:
      input.suspended = true;
      break;
    case EventKind::Resume:
      input.suspended = false;
      break;
    case EventKind::Quit:
      input.terminate = true;
      break;
    case EventKind::Capture:
      // Only stored here; the file is written by the next present. One path is held, so a later
      // request replaces one still waiting.
      captureNext_ = event.text;
      break;
  }
}

void HeadlessBackend::messageBox(const std::string& title, const std::string& text, bool serious) {
  // Recorded even when quiet, which silences only the printing.
  messages_.push_back({title, text, serious});
  if (!quiet_) {
    std::printf("[%s] %s\n", title.c_str(), text.c_str());
    std::fflush(stdout);
  }
}

std::string HeadlessBackend::requestFile(const std::string& title, const std::string& filter,
                                         bool save, const std::string& initialPath) {
  // Both lists are filled before the answer is decided, so a request that gets no answer is listed
  // too.
  fileRequests_.push_back(title);
  fileRequestsMade_.push_back({title, filter, save, initialPath});
  // Like a desktop without its dialog program: nothing opens, nothing is chosen.
  if (!fileDialogs_ || fileAnswers_.empty()) return "";
  std::string answer = std::move(fileAnswers_.front());
  fileAnswers_.pop_front();
  return answer;
}

// The control functions reach the headless backend only while it is the
// active one; the first use makes one when no backend was chosen yet.
HeadlessBackend* active() {
  // Called first for its effect: a headless backend made by this call sets current in its
  // constructor, before current is tested below.
  backend();
  return current && &backend() == current ? current : nullptr;
}

// The queries return references, so with no active headless backend they need empty objects that
// outlive the call.
const std::string kEmpty;
template <typename T>
const std::vector<T>& emptyList() {
  static const std::vector<T> none;
  return none;
}

}  // namespace

// The constructor also registers the new object as current.
std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

namespace headless {

int frameCount() { return active() ? active()->frames_ : 0; }
double clockMs() { return active() ? static_cast<double>(active()->clock_) / 60.0 : 0; }

void setDesktopSize(int width, int height) {
  // The comma keeps both assignments under the one if.
  if (auto* b = active()) b->desktopW_ = width, b->desktopH_ = height;
}

void setDisplayRule(DisplayRule rule) {
  if (auto* b = active()) b->rule_ = std::move(rule);
}

// The reference leads into the backend itself: the list grows with later requests and is gone when
// that backend is destroyed.
const std::vector<DisplayRequest>& displayRequests() {
  return active() ? active()->requests_ : emptyList<DisplayRequest>();
}

bool displayOpen() { return active() && active()->open_; }
const std::string& title() { return active() ? active()->title_ : kEmpty; }
bool mouseShown() { return active() && active()->mouseShown_; }

void setScript(std::vector<Event> events) {
  auto* b = active();
  if (!b) return;
  // poll stops at the first event not yet due, so an unsorted script would hold back events behind
  // a later one. The stable sort keeps the written order within a frame.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.frame < y.frame; });
  // Posted events still waiting are dropped along with the old script.
  b->pending_.assign(std::make_move_iterator(events.begin()),
                     std::make_move_iterator(events.end()));
}

void post(Event event) {
  if (auto* b = active()) {
    // Whatever frame the caller set is replaced by the current one, so the event is due at once.
    event.frame = b->frames_;
    b->schedule(std::move(event));
  }
}

// The 0 given as the frame in these helpers has no effect, as post() overwrites it.
void postMove(int x, int y) { post({0, EventKind::Move, x, y, {}}); }
void postClick(int button) { post({0, EventKind::Click, button, 0, {}}); }
void postKey(int vk) { post({0, EventKind::Key, vk, 0, {}}); }
void postType(const std::string& utf8) { post({0, EventKind::Type, 0, 0, utf8}); }
int pendingEvents() { return active() ? static_cast<int>(active()->pending_.size()) : 0; }

bool lastPresentUnchanged() { return active() && active()->lastUnchanged_; }

bool lastPresentChanges(std::vector<FrameRect>& changed) {
  // On false the caller's list is left untouched.
  if (!active() || !active()->lastChangedKnown_) return false;
  changed = active()->lastChanged_;
  return true;
}

void captureNext(const std::string& path) {
  // Shares its slot with the scripted Capture event; an empty path cancels a waiting capture.
  if (auto* b = active()) b->captureNext_ = path;
}

void setPresentHook(PresentHook hook) {
  if (auto* b = active()) b->presentHook_ = std::move(hook);
}

void setInputHook(InputHook hook) {
  if (auto* b = active()) b->inputHook_ = std::move(hook);
}

const std::vector<std::string>& captures() {
  return active() ? active()->captures_ : emptyList<std::string>();
}

const std::vector<Message>& messages() {
  return active() ? active()->messages_ : emptyList<Message>();
}

void clearMessages() {
  if (auto* b = active()) b->messages_.clear();
}

void pushRequestFileAnswer(const std::string& path) {
  // Accepted while dialogs are switched off too; the answer then waits until they are available
  // again.
  if (auto* b = active()) b->fileAnswers_.push_back(path);
}

const std::vector<std::string>& fileRequests() {
  return active() ? active()->fileRequests_ : emptyList<std::string>();
}

const std::vector<FileRequest>& fileRequestsMade() {
  return active() ? active()->fileRequestsMade_ : emptyList<FileRequest>();
}

void setFileDialogsAvailable(bool available) {
  if (auto* b = active()) b->fileDialogs_ = available;
}

void setBrowserAvailable(bool available) {
  if (auto* b = active()) b->browser_ = available;
}

void setQuiet(bool quiet) {
  if (auto* b = active()) b->quiet_ = quiet;
}

}  // namespace headless
}  // namespace plat
