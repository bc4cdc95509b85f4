// A frame that starts as the previous one did is not drawn again from the
// start. Whatever the frames do, every frame must show exactly what it shows
// when drawn on a freshly opened display, where nothing can be reused.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/renderer.h"

using namespace plat;

namespace {

// The tests compare every pixel of every frame, so the screen stays small. At 64 x 48 it has 3072
// pixels, and an Oval, Line or Plot takes up a visible share of it.
constexpr int kWidth = 64, kHeight = 48;

// One thing a frame does after its clear.
struct Op {
  enum Kind {
    Picture,
    Rect,
    Grab,
    PartialCls,
    ChangePicture,
    Kernels,
    Text,
    Oval,
    Line,
    Plot,
    Veil
  } kind = Picture;
  // Its meaning depends on `kind`: the picture to draw or change, the text to write, how much
  // further down a line ends, or whether the wide kernels are allowed (0 forbids them). It must
  // stay within 0 to 2, because `apply` indexes the three pictures and the three texts with it
  // unchecked.
  int image = 0;
  float x = 0, y = 0, rotation = 0, scale = 1, alpha = 1;
  int r = 255, g = 255, b = 255;
  Blend blend = Blend::Alpha;
};

// A plain value: `randomFrames` copies one working frame into its list and goes on editing it, so
// a later edit cannot reach a frame already stored.
struct Frame {
  int cls = 0;  // the clear colour's red
  std::vector<Op> ops;
};

// Pictures with soft, see-through and opaque parts; `version` changes them.
std::vector<ImagePtr> makePictures() {
  // Even the smallest picture must be at least 3 x 4, since ChangePicture writes to the pixels (1,
  // 1) and (2, 3).
  const int sizes[][2] = {{9, 7}, {16, 12}, {5, 5}};
  std::vector<ImagePtr> pictures;
  for (int i = 0; i < 3; ++i) {
    auto pixmap = std::make_shared<Pixmap>(sizes[i][0], sizes[i][1]);
    for (int y = 0; y < pixmap->height(); ++y)
      for (int x = 0; x < pixmap->width(); ++x) {
        // Picture 1 is opaque throughout. In the others alpha jumps from pixel to pixel: (0, 0)
        // gets 0, (4, 1) gets 212 + 31 = 243, and (5, 0) gets 265 % 256 = 9.
        const uint32_t a = i == 1 ? 255u : static_cast<uint32_t>((x * 53 + y * 31) % 256);
        pixmap->writePixel(x, y,
                           (a << 24) | (static_cast<uint32_t>(x * 20 + i * 70) << 16) |
                               (static_cast<uint32_t>(y * 25) << 8) | 90u);
      }
    pictures.push_back(loadImage(pixmap, FILTEREDIMAGE));
    // Picture 2 is placed and turned about its middle, the other two about their default handle,
    // so both ways of placing a picture take part in the comparisons.
    if (i == 2) midHandleImage(pictures.back());
  }
  return pictures;
}

// Sets the whole drawing state before every op, even one that ignores it, so no op depends on its
// predecessor. That lets the tests insert, drop or replace an op without altering how the others
// are drawn. What does last beyond an op is a changed picture and the kernel switch. `grabs` gets
// one entry for each Grab, in drawing order.
void apply(const Op& op, std::vector<ImagePtr>& pictures, std::vector<PixmapPtr>& grabs) {
  setColor(op.r, op.g, op.b);
  setAlpha(op.alpha);
  setBlend(op.blend);
  setRotation(op.rotation);
  setScale(op.scale, op.scale);
  switch (op.kind) {
    case Op::Picture:
      drawImage(pictures[op.image], op.x, op.y);
      break;
    case Op::Rect:
      drawRect(op.x, op.y, 7, 5);
      break;
    case Op::Text: {
      const char* const texts[] = {"Goal", "1:0", "Żółw"};
      drawText(texts[op.image], op.x, op.y);
      break;
    }
    case Op::Oval:
      drawOval(op.x, op.y, 9, 6);
      break;
    case Op::Line:
      // The end point depends on `image`, so two lines that start alike can still differ: with
      // image 0 the line drops 5 pixels, with image 2 it drops 7.
      drawLine(op.x, op.y, op.x + 13, op.y + 5 + static_cast<float>(op.image));
      break;
    case Op::Plot:
      drawPlot(op.x + 4, op.y + 4);
      break;
    case Op::Veil:  // over the whole screen, as a menu's mask or a fade
      // The op may carry a rotation of 30 or a scale of 1.5 from `randomOp`, and with those the
      // rectangle would no longer match the screen. Colour, alpha and blend stay as the op gave
      // them.
      setRotation(0);
      setScale(1, 1);
      drawRect(0, 0, kWidth, kHeight);
      break;
    case Op::Grab:
      grabs.push_back(grabFramebuffer());
      break;
    case Op::PartialCls:
      // The viewport confines the clear to a 20 x 15 area. It has to be widened again at once, or
      // the frame's later ops would be cut to that area. The clear colour is left changed; `play`
      // sets it anew for every frame.
      setViewport(10, 8, 20, 15);
      setClsColor(op.r, op.g, op.b);
      cls();
      setViewport(0, 0, kWidth, kHeight);
      break;
    case Op::ChangePicture: {
      const PixmapPtr cell = lockImage(pictures[op.image]);
      cell->writePixel(1, 1, 0xFF10E040u);
      // The first write gives the same colour each time, so a second change of the same picture
      // would alter nothing by it. Flipping the colour bits does alter the pixel every time and
      // keeps its alpha: 0xC7284B5A becomes 0xC7D7B4A5.
      cell->writePixel(2, 3, cell->readPixel(2, 3) ^ 0x00FFFFFFu);
      unlockImage(pictures[op.image]);
      break;
    }
    case Op::Kernels:
      // The switch holds for the following frames too, until another Kernels op or the end of
      // `play`.
      render::allowWideKernels(op.image != 0);
      break;
  }
}

// Where a present was told its frame can differ from the one before.
struct Hint {
  // When false, the present made no statement about its changes, and `changed` must not be read as
  // "nothing changed". True with an empty list is the strong claim that the whole frame stayed the
  // same.
  bool known = false;
  std::vector<FrameRect> changed;
};

// Draws the frames in order and returns each one's screen and grabs; with
// `fresh` the display is opened anew for every frame. `hints`, when given,
// gets what each present was told of the changes.
std::vector<std::vector<PixmapPtr>> play(const std::vector<Frame>& frames, bool fresh,
                                         std::vector<Hint>* hints = nullptr) {
  // Made anew for each run because ChangePicture edits them in place. The fresh run and the
  // reusing run must start from the same pixels, and within a run an edit must carry over to later
  // frames.
  std::vector<ImagePtr> pictures = makePictures();
  std::vector<std::vector<PixmapPtr>> shown;
  render::allowWideKernels(true);
  for (const Frame& frame : frames) {
    if (fresh) {
      // Without `fresh` nothing here opens a display, so the caller must have done it before.
      EXPECT_TRUE(graphics(kWidth, kHeight));
    }
    setViewport(0, 0, kWidth, kHeight);
    setClsColor(frame.cls, 20, 40);
    cls();
    std::vector<PixmapPtr> grabs;
    for (const Op& op : frame.ops) apply(op, pictures, grabs);
    flip();
    if (hints) {
      hints->emplace_back();
      // Has to be asked before the next flip, as it answers for the latest present only.
      hints->back().known = headless::lastPresentChanges(hints->back().changed);
    }
    // The shown frame goes in last, after the grabs the ops made, so `back()` is the screen and
    // the entries before it are the readings taken midway.
    grabs.push_back(grabFramebuffer());
    shown.push_back(std::move(grabs));
  }
  render::allowWideKernels(true);
  return shown;
}

Op randomOp(std::mt19937& rng) {
  // Every pick takes one number from `rng`. Adding, dropping or reordering picks therefore changes
  // all the frames that follow for every seed.
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  Op op;
  // Repeated entries are weights: of the 24, 11 are pictures, 3 texts and 2 rectangles, and the
  // other eight kinds have one each. Grabs, kernel switches and picture changes thus stay rare
  // enough for frames to have long stretches in common.
  const Op::Kind kinds[] = {
      Op::Picture, Op::Picture, Op::Picture,    Op::Picture,       Op::Picture, Op::Picture,
      Op::Picture, Op::Picture, Op::Picture,    Op::Picture,       Op::Picture, Op::Text,
      Op::Text,    Op::Text,    Op::Rect,       Op::Rect,          Op::Oval,    Op::Line,
      Op::Plot,    Op::Grab,    Op::PartialCls, Op::ChangePicture, Op::Kernels, Op::Veil};
  op.kind = kinds[pick(static_cast<int>(std::size(kinds)))];
  op.image = pick(3);
  // x runs from -4 to 55.5 and y from -4 to 39.25, so ops can be cut off by the screen's edges and
  // can lie between whole pixels.
  op.x = static_cast<float>(pick(60)) + (pick(2) ? 0.5f : 0.0f) - 4;
  op.y = static_cast<float>(pick(44)) + (pick(3) == 0 ? 0.25f : 0.0f) - 4;
  op.rotation = pick(3) == 0 ? 30.0f : 0.0f;
  op.scale = pick(4) == 0 ? 1.5f : 1.0f;
  op.alpha = pick(3) == 0 ? 0.5f : 1.0f;
  op.r = pick(2) ? 255 : 0;
  op.g = pick(2) ? 255 : 120;
  const Blend blends[] = {Blend::Alpha, Blend::Alpha, Blend::Light, Blend::Shade, Blend::Solid};
  op.blend = blends[pick(5)];
  return op;
}

// Frames that mostly repeat the one before, as a game's do: the same again,
// one call changed anywhere, calls added or dropped at the end (`inside`:
// anywhere), the clear colour changed.
std::vector<Frame> randomFrames(unsigned seed, int count, bool inside = false) {
  std::mt19937 rng(seed);
  Frame frame;
  for (int i = 0; i < 12; ++i) {
    frame.ops.push_back(randomOp(rng));
    // The first frame is pictures only. The kind is overwritten after `randomOp` has chosen
    // everything else.
    frame.ops.back().kind = Op::Picture;
  }
  std::vector<Frame> frames;
  for (int n = 0; n < count; ++n) {
    // The values 0 to 3 match no branch, so about four frames in ten repeat the one before
    // unchanged.
    const int what = static_cast<int>(rng() % 10);
    if (what == 4 || what == 5) {
      if (!frame.ops.empty()) frame.ops[rng() % frame.ops.size()] = randomOp(rng);
    } else if (what == 6) {
      // The + 1 lets the new call land behind the last one as well. With 12 calls `at` can be 0 to
      // 12.
      const size_t at = inside ? rng() % (frame.ops.size() + 1) : frame.ops.size();
      frame.ops.insert(frame.ops.begin() + static_cast<ptrdiff_t>(at), randomOp(rng));
    } else if (what == 7 && inside && !frame.ops.empty()) {
      frame.ops.erase(frame.ops.begin() + static_cast<ptrdiff_t>(rng() % frame.ops.size()));
    } else if (what == 7 && frame.ops.size() > 1) {
      // Keeps a random number of calls from the start, at least one fewer than before: 12 calls
      // become 0 to 11. An empty frame is allowed, which is why the other branches check for it
      // before they index.
      frame.ops.resize(rng() % frame.ops.size());
    } else if (what == 8) {
      frame.cls = static_cast<int>(rng() % 2) * 200;
    } else if (what == 9 && !frame.ops.empty()) {
      // A call that differs from the last frame's in one thing only.
      Op& op = frame.ops[rng() % frame.ops.size()];
      switch (rng() % 5) {
        case 0:
          op.x += 0.5f;
          break;
        case 1:
          op.alpha = op.alpha == 1 ? 0.75f : 1.0f;
          break;
        case 2:
          op.g = op.g == 255 ? 120 : 255;
          break;
        case 3:
          op.blend = op.blend == Blend::Alpha ? Blend::Light : Blend::Alpha;
          break;
        default:
          // Adds up when the same call is picked again: 30 becomes 120, then 210.
          op.rotation += 90;
          break;
      }
    }
    frames.push_back(frame);
    // Changing a picture or the kernels happens once, not in every frame.
    std::erase_if(frame.ops, [](const Op& op) {
      // This runs after the push, so the stored frame keeps its one-off op while the next frame
      // starts without it.
      return op.kind == Op::ChangePicture || op.kind == Op::Kernels;
    });
  }
  return frames;
}

class DrawMemoTest : public ::testing::Test {
 protected:
  void SetUp() override { startup(BackendKind::Headless); }
  void TearDown() override {
    // Tests that call `apply` themselves do not pass through `play`, which otherwise puts the
    // switch back.
    render::allowWideKernels(true);
    endGraphics();
  }
};

// The right and bottom edges are exclusive: a rectangle with x = 10 and w = 5 covers the columns
// 10 to 14. An empty list covers nothing, so every pixel then counts as outside.
bool inside(const std::vector<FrameRect>& rects, int x, int y) {
  for (const FrameRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// A present told where its frame changed: outside those places the frame
// is the last one's (a window compares and sends nothing there).
void expectChangesInsideHints(const std::vector<std::vector<PixmapPtr>>& shown,
                              const std::vector<Hint>& hints) {
  // Starts at 1 because the first frame has none before it. `hints` needs an entry for every frame
  // in `shown`, and entry 0 is not looked at.
  for (size_t f = 1; f < shown.size(); ++f) {
    if (!hints[f].known) continue;
    const Pixmap& before = *shown[f - 1].back();
    const Pixmap& now = *shown[f].back();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!inside(hints[f].changed, x, y)) {
          ASSERT_EQ(now.readPixel(x, y), before.readPixel(x, y))
              << "frame " << f << ", pixel " << x << "," << y << " changed outside the hint";
        }
  }
}

// Plays the same frames twice, once with a new display for each frame and once on a single display
// where earlier work can be reused, then compares the two runs. The ASSERTs stop at the first
// differing pixel instead of reporting thousands.
void expectSameScreens(const std::vector<Frame>& frames) {
  const auto want = play(frames, true);
  // Opens the one display that the second run keeps for all its frames.
  ASSERT_TRUE(graphics(kWidth, kHeight));
  std::vector<Hint> hints;
  const auto got = play(frames, false, &hints);
  expectChangesInsideHints(got, hints);
  ASSERT_EQ(got.size(), want.size());
  for (size_t f = 0; f < got.size(); ++f) {
    ASSERT_EQ(got[f].size(), want[f].size()) << "frame " << f;
    for (size_t g = 0; g < got[f].size(); ++g)
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          ASSERT_EQ(got[f][g]->readPixel(x, y), want[f][g]->readPixel(x, y))
              << "frame " << f << ", picture " << g << " (the last is the shown frame), pixel " << x
              << "," << y;
  }
}

}  // namespace

TEST_F(DrawMemoTest, EveryFrameShowsWhatItDrawsAlone) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    expectSameScreens(randomFrames(seed, 80));
  }
  // Calls that come and go in the middle: the frames share a start and an
  // end with calls of their own between them.
  for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
    SCOPED_TRACE(seed);
    expectSameScreens(randomFrames(seed, 80, true));
  }
}

// The cases the random frames may meet rarely, one by one.
TEST_F(DrawMemoTest, ChangesThatKeepTheCallsAlike) {
  Op a;
  a.image = 0;
  a.x = 10;
  a.y = 10;
  // a, b and c overlap: a spans x from 10 to 19, b from 14.5 to 30.5, and c is centred at 20. A
  // call left out, stale or drawn in the wrong order therefore shows in the pixels.
  Op b = a;
  b.image = 1;
  b.x = 14.5f;
  Op c = a;
  c.image = 2;
  c.x = 20;
  c.rotation = 30;
  Op bGreen = b;
  bGreen.g = 120;
  Op bFaded = b;
  bFaded.alpha = 0.75f;
  // Edits picture 0, the one `a` draws, so the drawing calls stay identical while their result
  // differs.
  Op change = a;
  change.kind = Op::ChangePicture;
  Op narrow = a;
  narrow.kind = Op::Kernels;
  narrow.image = 0;
  Op grab = a;
  grab.kind = Op::Grab;
  Op partial = a;
  partial.kind = Op::PartialCls;
  partial.r = 0;
  Op rect = a;
  rect.kind = Op::Rect;
  Op rectMoved = rect;
  rectMoved.y += 1;
  Op rectGreen = rect;
  rectGreen.g = 120;
  Op text = a;
  text.kind = Op::Text;
  Op otherText = text;
  otherText.image = 1;
  Op textGreen = text;
  textGreen.g = 120;
  Op oval = a;
  oval.kind = Op::Oval;
  Op line = a;
  line.kind = Op::Line;
  Op plot = a;
  plot.kind = Op::Plot;
  Op ovalMoved = oval;
  ovalMoved.x += 0.5f;
  Op lineLonger = line;
  lineLonger.image = 2;
  Op plotMoved = plot;
  plotMoved.y += 1;
  Op bMoved = b;
  bMoved.x += 0.5f;
  Op cTurned = c;
  cTurned.rotation += 90;
  // Small sprites in a few rows, and a veil over everything drawn later.
  Op spark = a;
  spark.image = 2;
  spark.blend = Blend::Light;
  spark.y = 4;
  Op sparkLower = spark;
  sparkLower.y = 30.25f;
  Op sparkRight = spark;
  sparkRight.x = 50;
  // Centred at (-3, -3), the 5 x 5 picture reaches only to about -0.5, so this call lies beyond
  // the corner of the screen.
  Op sparkLeftOut = spark;
  sparkLeftOut.x = -3;
  sparkLeftOut.y = -3;
  // Reaches from about 43.5 to 48.5 and is cut by the lower edge at 48.
  Op sparkBottom = spark;
  sparkBottom.y = 46;
  Op veil = a;
  veil.kind = Op::Veil;
  veil.r = 0;
  // Half see-through, so a wrong pixel beneath the veil still shows in the comparison.
  veil.alpha = 0.5f;
  Op top = b;
  top.y = 2;
  Op bottom = b;
  bottom.y = 40;
  Op bottomMoved = bottom;
  bottomMoved.y = 39;
  // A picture scaled and turned over most of the screen, a small change
  // under its middle.
  Op wide = b;
  wide.image = 0;
  wide.x = 12.5f;
  wide.y = 0.25f;
  // The 9 x 7 picture grows to 40.5 x 31.5 and turns by 30 degrees, so a change of a few pixels
  // beneath it touches only a small part of the call's area.
  wide.scale = 4.5f;
  wide.rotation = 30;
  wide.alpha = 0.5f;
  Op wideOval = wide;
  wideOval.kind = Op::Oval;
  wideOval.x = 4.5f;
  wideOval.y = 8;
  Op under = spark;
  under.x = 24;
  under.y = 20;
  Op underMoved = under;
  underMoved.x = 25.5f;
  // Each row is a sequence played in order on one display. Many open with the same frame two or
  // three times, so that there is something to reuse when the differing frame comes.
  const struct {
    const char* name;
    std::vector<std::vector<Op>> frames;
  } cases[] = {
      {"a picture changes between two frames that draw it alike",
       {{a, b, c}, {a, b, c}, {a, b, c}, {change, a, b, c}, {a, b, c}, {a, b, c}}},
      {"one call drawn in another colour, then at another alpha",
       {{a, b, c}, {a, b, c}, {a, b, c}, {a, bGreen, c}, {a, bFaded, c}, {a, b, c}}},
      {"the first call differs after frames that matched to the end",
       {{a, b, c}, {a, b, c}, {a, b, c}, {b, b, c}, {a, b, c}, {a, b, c}}},
      {"a frame that ends early, then one that goes on further",
       {{a, b, c}, {a, b, c}, {a}, {a, b, c, a}, {a, b, c, a}, {a, b, c, a}}},
      {"the screen read in the middle of skipped calls",
       {{a, b, grab, c}, {a, b, grab, c}, {a, b, grab, c}, {a, grab, b, c}}},
      {"a clear of part of the screen",
       {{a, partial, b}, {a, partial, b}, {a, partial, b}, {a, b, partial}}},
      {"the kernels switched between frames drawing alike",
       {{a, c}, {a, c}, {a, c}, {narrow, a, c}, {a, c}, {a, c}}},
      {"frames that part at two places by turns",
       {{a, b, a, c},
        {a, b, a, cTurned},
        {a, bMoved, a, cTurned},
        {a, bMoved, a, c},
        {a, b, a, c},
        {a, b, a, cTurned},
        {a, bMoved, a, cTurned},
        {a, bMoved, b, cTurned}}},
      {"frames that stop drawing pictures earlier than the saved screen",
       {{a, b, c, a},
        {a, b, c, a},
        {a, b, c, b},
        {a, rect, b, c},
        {a, rect, b, c},
        {a, rect, b, c},
        {a, b, rect, c},
        {a, b, c, b}}},
      {"only a text changes, between pictures",
       {{a, text, b},
        {a, text, b},
        {a, otherText, b},
        {a, otherText, b},
        {a, textGreen, b},
        {a, text, b}}},
      {"only a rectangle changes, between pictures",
       {{a, rect, b},
        {a, rect, b},
        {a, rectMoved, b},
        {a, rectMoved, b},
        {a, rectGreen, b},
        {a, rect, b}}},
      {"texts and shapes that stay put, then move one by one",
       {{a, text, oval, line, plot, c},
        {a, text, oval, line, plot, c},
        {a, text, ovalMoved, line, plot, c},
        {a, text, ovalMoved, lineLonger, plot, c},
        {a, text, ovalMoved, lineLonger, plotMoved, c},
        {a, text, oval, line, plot, c}}},
      {"a frame the same as the last one but for its last text",
       {{a, b, text}, {a, b, text}, {a, b, otherText}, {a, b, otherText}, {a, b}}},
      {"sparkles move right over the background, under pictures, text and a veil",
       {{a, spark, b, text, veil},
        {a, spark, b, text, veil},
        {a, sparkLower, b, text, veil},
        {a, sparkRight, b, text, veil},
        {a, sparkRight, sparkLower, b, text, veil},
        {a, sparkLeftOut, sparkBottom, b, text, veil},
        {a, sparkBottom, b, text, veil},
        {a, b, text, veil},
        {a, spark, b, text, veil}}},
      {"changes at the top and the bottom of the screen at once",
       {{top, c, bottom, veil},
        {top, c, bottom, veil},
        {b, c, bottomMoved, veil},
        {top, c, bottom, veil},
        {top, cTurned, bottom, veil},
        {top, cTurned, bottomMoved, veil}}},
      {"calls taken out of the middle and put back",
       {{a, b, rect, c, text},
        {a, b, rect, c, text},
        {a, b, c, text},
        {a, b, rect, c, text},
        {a, rect, text},
        {a, b, rect, c, text}}},
      {"the screen read after the frames part, and a frame that stops early",
       {{a, b, c}, {a, b, c}, {a, bMoved, grab, c}, {a, bMoved, c}, {a, bMoved}, {a, bMoved, c}}},
      {"a small change under a scaled, turned picture reaching far past it",
       {{a, under, wide, wideOval},
        {a, under, wide, wideOval},
        {a, underMoved, wide, wideOval},
        {a, under, wide, wideOval},
        {a, wide, wideOval},
        {a, underMoved, wide, wideOval}}},
      {"a veil that changes its alpha over a frame that stays",
       {{a, b, c, veil}, {a, b, c, veil}, {a, b, c, bFaded}, {a, b, c, veil}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Frame> frames;
    for (const auto& ops : k.frames) frames.push_back(Frame{0, ops});
    expectSameScreens(frames);
  }
}

// A frame that draws what the last one drew tells the window so (it then
// sends nothing); any frame with a change, even a text or a rectangle alone,
// must not.
TEST_F(DrawMemoTest, OnlyARepeatedFrameIsPresentedAsUnchanged) {
  std::vector<ImagePtr> pictures = makePictures();
  std::vector<PixmapPtr> grabs;
  Op a;
  a.x = 10;
  a.y = 10;
  Op text = a;
  text.kind = Op::Text;
  Op otherText = text;
  otherText.image = 1;
  Op rect = a;
  rect.kind = Op::Rect;
  Op rectMoved = rect;
  rectMoved.x += 1;
  // `unchanged` refers to the frame directly before, not to any earlier one. The last row draws
  // what the fifth did, yet counts as changed because the ninth had no rectangle.
  const struct {
    std::vector<Op> ops;
    bool unchanged;
  } frames[] = {
      {{a, text, rect}, false},
      {{a, text, rect}, true},
      {{a, text, rect}, true},
      {{a, otherText, rect}, false},
      {{a, otherText, rect}, true},
      {{a, otherText, rectMoved}, false},
      {{a, otherText, rectMoved}, true},
      {{a, otherText}, false},
      {{a, otherText}, true},
      {{a, otherText, rect}, false},
  };
  ASSERT_TRUE(graphics(kWidth, kHeight));
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE(f);
    setViewport(0, 0, kWidth, kHeight);
    setClsColor(0, 20, 40);
    cls();
    for (const Op& op : frames[f].ops) apply(op, pictures, grabs);
    flip();
    EXPECT_EQ(headless::lastPresentUnchanged(), frames[f].unchanged);
  }
}

// A frame that changes only in a small part (a tip's arrow bobbing over the
// table) tells the window where, so that it compares that part alone; a
// frame drawn anew, or one whose change the memo cannot place, tells
// nothing and is compared whole.
TEST_F(DrawMemoTest, AFrameChangedInAPartTellsTheWindowWhere) {
  std::vector<ImagePtr> pictures = makePictures();
  std::vector<PixmapPtr> grabs;
  Op back;
  back.kind = Op::Veil;
  back.g = 120;
  Op card;
  card.x = 20;
  card.y = 12;
  Op arrow = card;
  arrow.image = 2;
  arrow.x = 50;
  arrow.y = 36;
  arrow.rotation = 30;
  Op arrowUp = arrow;
  arrowUp.y -= 3;
  Op grab;
  grab.kind = Op::Grab;
  Op bigChange = back;
  bigChange.g = 200;
  // `told` is whether the present should name the changed places. An exact repeat expects false
  // here, as do the two frames with a grab among their ops.
  const struct {
    const char* name;
    std::vector<Op> ops;
    bool told;
  } frames[] = {
      {"the first frame", {back, card, arrow}, false},
      {"the same again", {back, card, arrow}, false},
      {"the arrow moved", {back, card, arrowUp}, true},
      {"the arrow back", {back, card, arrow}, true},
      {"a grab in the frame", {back, card, grab, arrowUp}, false},
      {"the arrow moved after a grab", {back, card, grab, arrow}, false},
      {"the arrow moved again", {back, card, arrowUp}, true},
      {"and back", {back, card, arrow}, true},
      {"a change over the whole screen", {bigChange, card, arrow}, false},
  };
  ASSERT_TRUE(graphics(kWidth, kHeight));
  PixmapPtr before;
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.name);
    setViewport(0, 0, kWidth, kHeight);
    setClsColor(0, 20, 40);
    cls();
    for (const Op& op : frame.ops) apply(op, pictures, grabs);
    flip();
    std::vector<FrameRect> changed;
    const bool told = headless::lastPresentChanges(changed);
    EXPECT_EQ(told, frame.told);
    // This reading comes after the flip and does not count as a grab in the frame: the third frame
    // is still expected to be told although the second was read this way.
    const PixmapPtr now = grabFramebuffer();
    if (told) {
      int area = 0;
      for (const FrameRect& r : changed) area += r.w * r.h;
      // The limit is 3072 / 4 = 768 pixels. Overlapping rectangles are counted twice, so the sum
      // is never less than the area they really cover.
      EXPECT_LT(area, kWidth * kHeight / 4);
      // Wraps the two frames as a sequence of their own. The helper starts at index 1, so the
      // empty first Hint only fills its place.
      expectChangesInsideHints({{before}, {now}}, {Hint{}, Hint{true, changed}});
    }
    before = now;
  }
}
