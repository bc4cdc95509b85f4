#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_changes.h"
#include "platform/pixmap.h"

// Control of the headless backend, for tests and the headless runner. Every
// function acts on the active headless backend (plat::startup(Headless) makes
// a fresh one with the defaults below); with the window backend active they
// do nothing and the queries answer empty.
//
// Frames: the frame counter is the number of presents so far (0 before the
// first). A poll applies every scripted or posted event whose frame is at or
// before the current frame, in order, so an event of frame N is seen by the
// poll that follows the Nth present (flip presents, then polls).
namespace plat::headless {

// ---- the clock and the display ----
int frameCount();
double clockMs();  // the exact clock; millisecs() truncates it
// The desktop the backend reports (default 1920 x 1080).
void setDesktopSize(int width, int height);
// Decides which displays open; by default every mode of a positive size does.
// Null restores the default.
using DisplayRule = std::function<bool(int width, int height, int depth)>;
void setDisplayRule(DisplayRule rule);
// Every openDisplay request in order, with its answer.
struct DisplayRequest {
  int width, height, depth, hz;
  bool opened;
};
const std::vector<DisplayRequest>& displayRequests();
bool displayOpen();
// Whether the last present was told that its frame repeats the one before.
bool lastPresentUnchanged();
// Whether the last present was told where its frame can differ from the one
// before; `changed` then holds those places.
bool lastPresentChanges(std::vector<FrameRect>& changed);
const std::string& title();
bool mouseShown();

// ---- input events ----
enum class EventKind {
  Move,   // a = x, b = y (physical pixels)
  Click,  // a = button (1 left, 2 right, 3 middle): press and release
  Down,   // a = button
  Up,     // a = button
  // Key events take a virtual key (keys.h); Key is a press and a release.
  // They go through the same steps as real keys (key_events.h): Backspace,
  // Enter and Escape also queue their character, and the left and right
  // modifiers also move the generic Shift, Control and Alt.
  Key,
  KeyDown,
  KeyUp,
  Type,   // text: every code point typed
  Wheel,  // a = steps
  Suspend,
  Resume,
  Quit,
  Capture,  // text = PNG path; the framebuffer of the next present is saved
};

struct Event {
  int frame = 0;
  EventKind kind = EventKind::Move;
  int a = 0;
  int b = 0;
  std::string text;
};

// One event per line: "<frame> <command> [arguments]"; blank lines and text
// after '#' are ignored (except in "type", which takes the rest of the line).
// On failure returns false and sets `error` to "line N: ..." naming the fault;
// `events` then holds nothing.
bool parseScript(const std::string& text, std::vector<Event>& events, std::string& error);
// A script file's text. A script is UTF-8, with or without a byte-order mark ("type Zoë" types
// "Zoë"); one that starts with a UTF-16 mark is read as UTF-16. None when it cannot be read.
std::optional<std::string> loadScriptText(const std::string& path);
// Replaces the script; events are ordered by frame (stable). Events of frames
// already passed are applied by the next poll.
void setScript(std::vector<Event> events);
// Adds one event for the next poll (at the current frame).
void post(Event event);
// Helpers over post().
void postMove(int x, int y);
void postClick(int button = 1);
void postKey(int vk);
void postType(const std::string& utf8);
// Events not applied yet (script and posted).
int pendingEvents();

// ---- frames ----
// Saves the framebuffer of the next present as a PNG (parent folders made).
void captureNext(const std::string& path);
// Called with every presented framebuffer and the frame number it becomes
// (1 for the first present). Null removes it.
using PresentHook = std::function<void(const Pixmap& framebuffer, int frame)>;
void setPresentHook(PresentHook hook);
// Called after the present hook with the same frame number: the place of a
// player that answers what was shown by posting input for the next poll
// (the runner keeps the present hook for its own counting and captures).
// Null removes it.
using InputHook = std::function<void(int frame)>;
void setInputHook(InputHook hook);
// Paths of the captures written so far (a capture that cannot be written is
// reported on standard output and not listed).
const std::vector<std::string>& captures();

// ---- message boxes and file dialogs ----
struct Message {
  std::string title;
  std::string text;
  bool serious = false;
};
const std::vector<Message>& messages();
void clearMessages();
// Answers of requestFile, first in first out; "" when none is queued.
void pushRequestFileAnswer(const std::string& path);
// The titles of the file requests made so far.
const std::vector<std::string>& fileRequests();
// The file requests made so far, with all they asked for.
struct FileRequest {
  std::string title;
  std::string filter;
  bool save = false;
  std::string initialPath;
};
const std::vector<FileRequest>& fileRequestsMade();
// Whether a file dialog program is there (default yes). Without one,
// fileDialogsAvailable() is false and requestFile answers "", keeping its
// queued answers, as on a desktop without zenity.
void setFileDialogsAvailable(bool available);
// Whether a browser can be started for a web address (default yes); without
// one openURL answers NoBrowser, as on a desktop without xdg-open.
void setBrowserAvailable(bool available);
// Message boxes are printed "[title] text" to standard output unless quiet.
void setQuiet(bool quiet);

}  // namespace plat::headless
