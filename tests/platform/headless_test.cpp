/*
 * Checks the headless backend, which runs without a real display: a clock driven by presented
 * frames, scripted input, and logs of display modes, messages and file requests. A script is
 * parsed into events tied to frame numbers; presenting raises the frame count, and the next poll
 * moves the events that are due into the shared input state. The backend's state is global, so the
 * fixture starts it before each of its tests and shuts it down afterwards. The parser tests need
 * no backend and use no fixture.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/input_state.h"
#include "platform/pixmap.h"
#include "platform/temp_dir.h"

namespace {

using plat::headless::Event;
using plat::headless::EventKind;

// Fixture that gives each test a freshly started backend, with message printing turned off, and a
// small framebuffer to present.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
  }
  void TearDown() override { plat::shutdown(); }

  // One frame as flip runs it: present, then poll.
  void frame() {
    // Presenting must come first: it raises the frame count that poll compares with the events'
    // frames, so events of frame n show after the nth present.
    plat::backend().present(framebuffer_, -1);
    plat::backend().poll(plat::inputState());
  }

  plat::Pixmap framebuffer_{8, 8};
};

TEST_F(Headless, PresentsAndDelaysAdvanceTheClock) {
  struct Case {
    // The time comes from the total number of frames, not from adding a rounded step: 60 presents
    // give 1000 ms, where 60 steps of 16 would give 960. A negative delay adds nothing, so {2, -5}
    // stays at 33.
    int presents;
    int delayMs;
    int millisecs;  // truncated from presents * 1000 / 60 + delay
  } const cases[] = {
      {0, 0, 0},     {1, 0, 16},       {2, 0, 33}, {3, 0, 50}, {59, 0, 983},  {60, 0, 1000},
      {61, 0, 1016}, {3600, 0, 60000}, {1, 1, 17}, {3, 7, 57}, {0, 250, 250}, {2, -5, 33},
  };
  for (const auto& c : cases) {
    // Starting again sets the clock and the frame count back to zero, so the cases do not add up.
    plat::startup(plat::BackendKind::Headless);
    for (int i = 0; i < c.presents; ++i) plat::backend().present(framebuffer_, -1);
    plat::backend().delay(c.delayMs);
    EXPECT_EQ(plat::backend().millisecs(), c.millisecs)
        << c.presents << " presents, delay " << c.delayMs;
    EXPECT_EQ(plat::headless::frameCount(), c.presents);
  }
}

TEST_F(Headless, ScriptReplaysTheSameWayEveryTime) {
  const std::string script =
      "# a short session\n"
      "2 move 512 384\n"
      "3 click\n"
      "3 click right   # two buttons in one frame\n"
      "5 down left\n"
      "7 up left\n"
      "8 key 27\n"
      "8 keydown 164\n"
      "9 keyup 164\n"
      "10 type Hé #1\r\n"
      "11 wheel -2\n"
      "12 suspend\n"
      "13 resume\n"
      "14 quit\n";
  std::vector<Event> events;
  std::string error;
  ASSERT_TRUE(plat::headless::parseScript(script, events, error)) << error;

  // What a game would see after each frame, taking the hits as it goes.
  struct Seen {
    // A copy of the input after one frame. The defaulted comparison lets two whole runs be
    // compared as vectors.
    int x, y, left, right, leftDown, esc, altDown, z, suspended, terminate;
    std::vector<int> chars;
    bool operator==(const Seen&) const = default;
  };
  auto run = [&] {
    // Each run starts from a fresh backend and the same parsed events, so a difference between
    // runs can only come from the replay.
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setScript(events);
    std::vector<Seen> seen;
    for (int f = 0; f < 16; ++f) {
      frame();
      auto& in = plat::inputState();
      Seen s{in.mouseX,
             in.mouseY,
             in.mouseHits[1],
             in.mouseHits[2],
             in.mouseDown[1],
             in.keyHits[27],
             in.keyDown[164],
             in.mouseZ,
             in.suspended,
             in.terminate,
             {in.chars.begin(), in.chars.end()}};
      // Hits and characters stay until they are taken, so they are cleared here to show each one
      // in a single frame. Button and key states are left alone, as they must last until their
      // release event.
      in.mouseHits[1] = in.mouseHits[2] = in.keyHits[27] = 0;
      in.chars.clear();
      seen.push_back(s);
    }
    return seen;
  };
  const auto first = run();
  EXPECT_EQ(run(), first);

  // Frame n (1-based: after the nth present) sees the events of frame n.
  auto at = [&](int n) { return first[n - 1]; };
  EXPECT_EQ(at(1).x, 0);
  EXPECT_EQ(at(2).x, 512);
  EXPECT_EQ(at(2).y, 384);
  EXPECT_EQ(at(2).left, 0);
  EXPECT_EQ(at(3).left, 1);
  EXPECT_EQ(at(3).right, 1);
  EXPECT_EQ(at(4).left, 0);
  EXPECT_EQ(at(5).leftDown, 1);
  // Frame 6 has no event of its own: the button pressed in frame 5 stays down until the release in
  // frame 7.
  EXPECT_EQ(at(6).leftDown, 1);
  EXPECT_EQ(at(7).leftDown, 0);
  EXPECT_EQ(at(8).esc, 1);
  // A key press also queues its code as a character, here 27 for Escape.
  EXPECT_EQ(at(8).chars, std::vector<int>{27});
  EXPECT_EQ(at(8).altDown, 1);
  EXPECT_EQ(at(9).altDown, 0);
  // The two UTF-8 bytes of é arrive as the one code point 0xE9. After type, # is text and starts
  // no comment, and the carriage return at the line's end is dropped.
  EXPECT_EQ(at(10).chars, (std::vector<int>{'H', 0xE9, ' ', '#', '1'}));
  EXPECT_EQ(at(11).z, -2);
  EXPECT_EQ(at(12).suspended, 1);
  EXPECT_EQ(at(13).suspended, 0);
  EXPECT_EQ(at(13).terminate, 0);
  EXPECT_EQ(at(14).terminate, 1);
}

TEST_F(Headless, EventsOfMissedFramesArriveAtTheNextPoll) {
  // The events are listed out of order, frame 3 before frame 1, and both must still arrive.
  plat::headless::setScript({{3, EventKind::Key, 32, 0, {}}, {1, EventKind::Move, 5, 6, {}}});
  for (int i = 0; i < 5; ++i) plat::backend().present(framebuffer_, -1);
  // Five presents have passed both frames, yet nothing is delivered until poll runs.
  EXPECT_EQ(plat::headless::pendingEvents(), 2);
  plat::backend().poll(plat::inputState());
  EXPECT_EQ(plat::headless::pendingEvents(), 0);
  EXPECT_EQ(plat::inputState().keyHits[32], 1);
  EXPECT_EQ(plat::inputState().mouseX, 5);

  // Posted events carry no frame number, so the next poll delivers them without another present.
  plat::headless::postClick(2);
  plat::headless::postType("ok");
  plat::backend().poll(plat::inputState());
  EXPECT_EQ(plat::inputState().mouseHits[2], 1);
  EXPECT_EQ(plat::inputState().chars.size(), 2u);
}

TEST(HeadlessScript, ParseErrorsNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } const cases[] = {
      {"x move 1 2", "line 1: 'x' is not a frame number"},
      {"-3 quit", "line 1: '-3' is not a frame number"},
      {"5", "line 1: a command must follow the frame number"},
      {"# fine\n\n5 jump", "line 3: unknown command 'jump'"},
      {"5 move 1", "line 1: 'move' takes x and y"},
      {"5 move 1 y", "line 1: 'move' takes whole numbers, not '1 y'"},
      {"5 click left right", "line 1: 'click' takes at most a button"},
      {"5 down side", "line 1: unknown button 'side' (left, right, middle or 1, 2, 3)"},
      {"5 key", "line 1: 'key' takes a virtual key code"},
      {"5 keyup 256", "line 1: '256' is not a virtual key code (1 to 255)"},
      {"5 wheel up", "line 1: 'up' is not a number of steps"},
      {"5 quit now", "line 1: 'quit' takes no arguments"},
      {"5 type", "line 1: 'type' needs the text to type"},
      {"5 capture", "line 1: 'capture' takes one path (without spaces)"},
      {"1 quit\n2 capture a b", "line 2: 'capture' takes one path (without spaces)"},
  };
  for (const auto& c : cases) {
    std::vector<Event> events;
    std::string error;
    EXPECT_FALSE(plat::headless::parseScript(c.script, events, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
    EXPECT_TRUE(events.empty());
  }
}

TEST(HeadlessScript, ParsesEveryCommand) {
  std::vector<Event> events;
  std::string error;
  ASSERT_TRUE(plat::headless::parseScript(
      "  0 click middle\r\n1 up 2 # comment\n2 capture out/f.png\n3 wheel 4\n4 type  a  ", events,
      error))
      << error;
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, EventKind::Click);
  // Button names become numbers: middle is 3, the same value a script may write directly.
  EXPECT_EQ(events[0].a, 3);
  EXPECT_EQ(events[1].kind, EventKind::Up);
  EXPECT_EQ(events[1].a, 2);
  EXPECT_EQ(events[2].text, "out/f.png");
  EXPECT_EQ(events[3].a, 4);
  EXPECT_EQ(events[4].text, " a  ");  // one separating space, the rest is typed
}

// A script file is UTF-8 whether or not it starts with a byte-order mark: "type Zoë" types "Zoë",
// not the Latin-1 reading of its bytes; a UTF-16 script says so by its mark.
TEST(HeadlessScript, AScriptFileIsReadAsUtf8) {
  const std::string line = "1 type Zo\xC3\xAB\n";  // "Zoë" in UTF-8
  // FF FE marks little-endian UTF-16, so each character's low byte comes first: ë, U+00EB, is EB
  // 00.
  std::vector<unsigned char> utf16 = {0xFF, 0xFE};
  for (const char c : std::string("1 type Zo")) utf16.insert(utf16.end(), {uint8_t(c), 0});
  utf16.insert(utf16.end(), {0xEB, 0, '\n', 0});
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"no mark", {line.begin(), line.end()}},
      {"a UTF-8 mark",
       [&] {
         std::vector<unsigned char> b = {0xEF, 0xBB, 0xBF};
         b.insert(b.end(), line.begin(), line.end());
         return b;
       }()},
      {"a UTF-16 mark", utf16},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("typed.script", c.bytes);
    const auto text = plat::headless::loadScriptText(dir / "typed.script");
    ASSERT_TRUE(text);
    std::vector<Event> events;
    std::string error;
    ASSERT_TRUE(plat::headless::parseScript(*text, events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Type);
    // All three encodings must end as the same UTF-8 text, with no mark left in front of the
    // command.
    EXPECT_EQ(events[0].text, "Zo\xC3\xAB");
  }
  EXPECT_FALSE(plat::headless::loadScriptText(dir / "none.script"));
}

TEST_F(Headless, DisplayRuleRefusesModes) {
  plat::headless::setDesktopSize(1280, 720);
  EXPECT_EQ(plat::backend().desktopHeight(), 720);
  // This rule accepts any size at depth 0 and only 800x600 at other depths.
  plat::headless::setDisplayRule(
      [](int w, int h, int depth) { return depth == 0 || (w == 800 && h == 600); });
  EXPECT_FALSE(plat::backend().openDisplay(1024, 768, 32, 60));
  EXPECT_FALSE(plat::headless::displayOpen());
  EXPECT_TRUE(plat::backend().openDisplay(800, 600, 32, 60));
  EXPECT_TRUE(plat::headless::displayOpen());
  EXPECT_TRUE(plat::backend().openDisplay(1024, 768, 0, 60));
  // The rule would accept this, as the depth is 0, so the backend itself must refuse a width of
  // zero.
  EXPECT_FALSE(plat::backend().openDisplay(0, 768, 0, 60));

  const auto& log = plat::headless::displayRequests();
  // Refused requests are logged as well, in the order they were made.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].depth, 32);
  EXPECT_FALSE(log[0].opened);
  EXPECT_TRUE(log[1].opened);
  EXPECT_EQ(log[2].width, 1024);
  EXPECT_TRUE(log[2].opened);
  EXPECT_FALSE(log[3].opened);

  // A null rule lifts the restriction: the mode refused at the start of the test now opens.
  plat::headless::setDisplayRule(nullptr);
  EXPECT_TRUE(plat::backend().openDisplay(1024, 768, 32, 60));
}

TEST_F(Headless, MessageBoxesAreLoggedAndPrintedWithoutWaiting) {
  // The fixture turned printing off; it is needed here because the test captures standard output.
  plat::headless::setQuiet(false);
  testing::internal::CaptureStdout();
  plat::backend().messageBox("Vantorra", "Couldn't load image file: a.png", true);
  plat::backend().messageBox("Vantorra", "second", false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[Vantorra] Couldn't load image file: a.png\n[Vantorra] second\n");
  const auto& log = plat::headless::messages();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].serious);
  EXPECT_EQ(log[1].text, "second");
  // A message box takes no time on the headless clock, which only presents and delays move.
  EXPECT_EQ(plat::backend().millisecs(), 0);

  plat::headless::clearMessages();
  EXPECT_TRUE(plat::headless::messages().empty());
}

TEST_F(Headless, RequestFileAnswersFromItsQueue) {
  plat::headless::pushRequestFileAnswer("data/levels/a.lvl");
  plat::headless::pushRequestFileAnswer("b.lvl");
  EXPECT_EQ(plat::backend().requestFile("Open", "", false, ""), "data/levels/a.lvl");
  EXPECT_EQ(plat::backend().requestFile("Save", "Level:lvl", true, ""), "b.lvl");
  // Both queued answers are used up, so this request gets an empty string, but its title is still
  // logged.
  EXPECT_EQ(plat::backend().requestFile("Again", "", false, ""), "");
  EXPECT_EQ(plat::headless::fileRequests(), (std::vector<std::string>{"Open", "Save", "Again"}));
}

TEST_F(Headless, CaptureSavesTheNextPresentedFrame) {
  TempDir dir;
  // The test does not create the shots folder, so saving the capture has to.
  const std::string path = dir / "shots/frame.png";
  plat::headless::setScript({{2, EventKind::Capture, 0, 0, path}});
  std::vector<int> hooked;
  plat::headless::setPresentHook(
      [&](const plat::Pixmap&, int frameNumber) { hooked.push_back(frameNumber); });
  // One solid colour per frame, so a single pixel of the saved image tells which frame was
  // captured.
  const uint32_t colours[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
  for (uint32_t colour : colours) {
    framebuffer_.clear(colour);
    frame();
  }
  EXPECT_EQ(hooked, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(plat::headless::captures(), std::vector<std::string>{path});
  const auto saved = plat::loadPixmap(path);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->readPixel(4, 4), 0xFF708090u);  // the third frame, after the frame-2 poll
}

// A sound of half a second ends on the headless clock after half a second of
// frames, because presenting moves the audio channels on.
TEST_F(Headless, PresentsMoveTheAudioOn) {
  TempDir dir;
  const int rate = 44100;
  // Half a second of samples: 22050 at 44100 Hz. With one 16-bit channel that makes 44100 bytes of
  // data.
  const int frames = rate / 2;
  std::vector<unsigned char> wav;
  // Appends a number lowest byte first, as WAV files store it: 44100, or 0xAC44, in four bytes
  // becomes 44 AC 00 00.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  const uint32_t dataSize = frames * 2;
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  // The size field counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data chunk's header, then the samples.
  put(36 + dataSize, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The format chunk: its length of 16, PCM, one channel, the sample rate, bytes per second, bytes
  // per sample frame, and bits per sample.
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  put(dataSize, 4);
  wav.resize(wav.size() + dataSize, 0);
  dir.write("half.wav", wav);

  const auto sound = plat::loadSound(dir / "half.wav");
  ASSERT_TRUE(sound);
  const auto channel = plat::playSound(sound);
  for (int i = 0; i < 29; ++i) plat::backend().present(framebuffer_, -1);
  EXPECT_TRUE(plat::channelPlaying(channel));  // 483 ms
  // Goes from 29 to 31 presents because the 30th falls exactly on the sound's end at 500 ms; the
  // checks stay clear of that edge on both sides.
  for (int i = 0; i < 2; ++i) plat::backend().present(framebuffer_, -1);
  EXPECT_FALSE(plat::channelPlaying(channel));  // 516 ms
}

}  // namespace
