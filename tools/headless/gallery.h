#pragma once

#include <string>
#include <vector>

class TEkran;

// The screen gallery: every screen the game has, opened in turn with a
// prepared profile and saved as a picture (`--mode gallery DIR`). Each screen
// adds itself from a file of its own (gallery_<name>.cpp) with
// VANTORRA_GALLERY_SCREEN, so a new screen is one new file.
namespace gallery {

// Where one screen's picture goes.
struct Shot {
  std::string path;  // DIR/<name>.png
  // The frame presented next is saved to `path`: call it before the flip of
  // the frame that shows the screen settled.
  void captureNextFrame() const;
};

struct Entry {
  const char* name;     // the picture's file name, without ".png"
  const char* summary;  // one line for the mode's listing
  // Sets the screen up (the mode has started the game's globals, loaded the
  // shared data and made the current profile), runs it for as many frames as
  // it needs to look settled and captures one of them.
  void (*show)(const Shot& shot);
  // Runs after every other entry: it leaves the shared card table dealt and
  // played on, which the screens that draw the table behind them must not see.
  bool last = false;
};

const std::vector<Entry>& entries();

// Runs `frames` frames of the screen as its own loop would (clear, update,
// draw, flip) and, given a shot, captures the last one.
void runFrames(TEkran& screen, int frames, const Shot* shot = nullptr);

// The current player's quest level set on the card table and dealt, its
// fade-in skipped; the table is not yet drawn.
void dealQuestLevel();

struct Registrar {
  explicit Registrar(const Entry& entry);
};

}  // namespace gallery

#define VANTORRA_GALLERY_SCREEN(id, ...) \
  static const gallery::Registrar gallery_screen_##id(gallery::Entry{__VA_ARGS__})
