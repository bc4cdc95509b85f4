#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "case_name.h"
#include "effects/effectlist.h"
#include "effects_fixture.h"
#include "platform/renderer.h"
#include "platform/temp_dir.h"

namespace {

using Particles = EffectsTest;

TParticlePtr plain(int delay, int life) {
  return createParticle(0, 100, 100, 200, 300, 100, 300, createRGB(255, 255, 255), 1, 0, 1, 2, 0,
                        360, plat::Blend::Light, delay, life, nullptr);
}

bool listed(const TParticlePtr& p) {
  return std::find(particlesList.begin(), particlesList.end(), p) != particlesList.end();
}

}  // namespace

// A delayed particle neither shows nor ages before it is due; its life then
// runs from its first update, and the update after its last millisecond
// removes it with its end values applied.
TEST_F(Particles, DelayAndLifeAreCountedFromTheFirstDueUpdate) {
  const int t0 = plat::millisecs();
  auto p = plain(250, 100);
  EXPECT_FLOAT_EQ(p->x, 100);  // made standing at its start point
  at(t0, 249);
  _updateParticles(nullptr);
  EXPECT_FALSE(p->born);
  EXPECT_EQ(p->lifePer, 0);
  at(t0, 300);  // first due update: its life starts here, not at 250
  _updateParticles(nullptr);
  EXPECT_EQ(p->bornTime, t0 + 300);
  EXPECT_EQ(p->lifePer, 0);
  at(t0, 350);
  _updateParticles(nullptr);
  EXPECT_FLOAT_EQ(p->lifePer, 0.5f);
  EXPECT_FLOAT_EQ(p->a, 0.5f);
  EXPECT_FLOAT_EQ(p->s, 1.5f);
  EXPECT_FLOAT_EQ(p->x, 100 + 2 * 0.5f * 0 + 0.25f * 100);
  EXPECT_EQ(p->r, 0);  // never turned, whatever its end rotation
  at(t0, 400);
  _updateParticles(nullptr);
  EXPECT_TRUE(listed(p)) << "alive at exactly its life";
  EXPECT_FLOAT_EQ(p->lifePer, 1);
  at(t0, 401);
  _updateParticles(nullptr);
  EXPECT_FALSE(listed(p));
  EXPECT_FLOAT_EQ(p->a, 0);
  EXPECT_FLOAT_EQ(p->s, 2);
  EXPECT_FLOAT_EQ(p->x, 200);
  EXPECT_FLOAT_EQ(p->y, 300);
  EXPECT_EQ(p->r, 0);
}

// A particle hands its bonus code over when it dies, once and not before;
// what a code earns is the card table's business.
namespace {

class ABonusCodeIsHandedOverWhenTheParticleDies
    : public Particles,
      public ::testing::WithParamInterface<Labelled<int>> {};

}  // namespace

TEST_P(ABonusCodeIsHandedOverWhenTheParticleDies, Case) {
  const int code = GetParam().value;
  const int t0 = plat::millisecs();
  plain(0, 100)->giveBonusC = code;
  _updateParticles(nullptr);
  at(t0, 100);
  _updateParticles(nullptr);
  EXPECT_TRUE(credited.empty()) << "nothing before its death";
  at(t0, 101);
  _updateParticles(nullptr);
  EXPECT_TRUE(particlesList.empty());
  EXPECT_EQ(credited, std::vector<int>{code});
}

INSTANTIATE_TEST_SUITE_P(Particles, ABonusCodeIsHandedOverWhenTheParticleDies,
                         ::testing::Values(Labelled<int>{"no bonus", 0},
                                           Labelled<int>{"reshuffle", 1}, Labelled<int>{"retry", 2},
                                           Labelled<int>{"undo", 3}, Labelled<int>{"restore", 4},
                                           Labelled<int>{"a code the table does not know", 5}),
                         NamedByLabel());

// Elements leave the list they are walked in; the others are each handed out
// once, in order, whichever leave.
TEST_F(Particles, LeavingDuringAWalkSkipsAndRepeatsNothing) {
  const std::vector<std::vector<int>> leaving = {{}, {0}, {2}, {4}, {0, 1, 2, 3, 4}, {1, 3}};
  for (const auto& gone : leaving) {
    TParticleList list;
    for (int i = 0; i < 5; ++i) {
      auto p = std::make_shared<TParticle>();
      p->n = i;
      p->list = &list;
      list.push_back(p);
    }
    std::vector<int> seen;
    walkEffects(list, [&](TParticle& p) {
      seen.push_back(p.n);
      if (std::find(gone.begin(), gone.end(), p.n) != gone.end()) p.destroy();
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.size(), 5 - gone.size());
  }
}

// Many particles die in one update (a trail's sparks end together): each
// still ends with its end values and credits its bonus once, and the living
// keep their order, wherever the dead were.
namespace {

class ManyDying : public Particles, public ::testing::WithParamInterface<Labelled<std::string>> {};

}  // namespace

TEST_P(ManyDying, InOneUpdateLeaveTheRestInOrder) {
  // One particle a character: 'x' dies in the update, '.' lives on.
  const std::string& dies = GetParam().value;
  const int t0 = plat::millisecs();
  std::vector<TParticlePtr> all, living;
  for (char d : dies) {
    all.push_back(plain(0, d == 'x' ? 50 : 1000));
    all.back()->giveBonusC = d == 'x' ? 1 : 0;
    if (d != 'x') living.push_back(all.back());
  }
  _updateParticles(nullptr);
  at(t0, 51);
  _updateParticles(nullptr);
  EXPECT_EQ(particlesList, living);
  EXPECT_EQ(bonuses(), std::vector<int>(all.size() - living.size(), 1));
  for (size_t i = 0; i < all.size(); ++i)
    if (dies[i] == 'x') {
      EXPECT_EQ(all[i]->list, nullptr);
      EXPECT_FLOAT_EQ(all[i]->x, 200) << "its last update ran to the end";
    }
}

INSTANTIATE_TEST_SUITE_P(Particles, ManyDying,
                         ::testing::Values(Labelled<std::string>{"none", "........"},
                                           Labelled<std::string>{"all", "xxxxxxxx"},
                                           Labelled<std::string>{"the first two", "xx......"},
                                           Labelled<std::string>{"the last two", "......xx"},
                                           Labelled<std::string>{"every other", "x.x.x.x."},
                                           Labelled<std::string>{"all but the ends", ".xxxxxx."},
                                           Labelled<std::string>{"only the ends", "x......x"}),
                         NamedByLabel());

TEST_F(Particles, CatalogueLoadsEverySlotAndReportsAMissingImage) {
  const TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  const std::filesystem::path dir = temp.path();
  std::filesystem::create_directories(dir / "data");
  const std::string shipped = std::string(VANTORRA_SOURCE_DIR) + "/game/gfx/particles/";
  {
    std::ofstream out(dir / "data/particles.dat");
    out << "particles {\n\ti = 8\n";
    for (int i = 0; i <= 8; ++i)
      out << "\tp" << i << " = \"" << shipped << (i == 5 ? "missing" : "p" + std::to_string(i))
          << ".png\"\n";
    out << "}\n";
  }
  ASSERT_TRUE(plat::changeDir(dir.string()));
  plat::headless::clearMessages();
  setupParticles();
  ASSERT_EQ(TParticle::img.size(), 9u);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(TParticle::img[i] == nullptr, i == 5) << i;
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_EQ(plat::headless::messages()[0].text, "NO PARTICLE IMG: " + shipped + "missing.png");
  // Centred: a particle is drawn on its position.
  EXPECT_EQ(TParticle::img[0]->handleX(), plat::imageWidth(TParticle::img[0]) / 2.0f);

  // Without a catalogue: one empty slot, reported with an empty path.
  std::filesystem::remove(dir / "data/particles.dat");
  plat::headless::clearMessages();
  setupParticles();
  EXPECT_EQ(TParticle::img.size(), 1u);
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_EQ(plat::headless::messages()[0].text, "NO PARTICLE IMG: ");
}

// The images are read by their numbers, 0 to the stated highest index: one missing reads as an
// empty path, so its slot stays empty, its box shows and those after it keep theirs. A broken count
// is bounded, so it cannot exhaust the memory at start-up; each missing number is said once.
TEST_F(Particles, ImagesAreReadByTheirNumbersAndABrokenCountIsBounded) {
  const std::string shipped = std::string(VANTORRA_SOURCE_DIR) + "/game/gfx/particles/";
  const struct Case {
    const char* stated;
    const char* listed;  // character i is 'p' when p<i> is listed
    size_t slots;
    const char* problem;  // expected in the output, or "" for none
    size_t boxes;
  } cases[] = {
      {"8", "ppppppppp", 9, "", 0},
      {"8", "ppppp.ppp", 9, "data/particles.dat: particles::p5 is missing", 1},  // the ball stays 8
      {"8", "p.......p", 9, "data/particles.dat: particles::p1 to particles::p7 are missing", 7},
      {"9", "ppppppppp", 10, "data/particles.dat: particles::p9 is missing", 1},
      {"1000000000", "ppppppppp", 64,
       "data/particles.dat: particles::i is 1000000000, more than 63", 55},
      {"1e30", "ppppppppp", 64, "data/particles.dat: particles::i is 1e30, more than 63", 55},
      {"20", "ppp", 21, "data/particles.dat: particles::p3 to particles::p20 are missing", 18},
      {"2", "ppppppppp", 3, "", 0},
      {"-3", "ppppppppp", 1, "", 0},
      {"1000000000", "", 64, "data/particles.dat: particles::p0 to particles::p63 are missing", 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stated) + " with \"" + c.listed + "\" listed");
    TempDir dir;
    std::string text = std::string("particles {\n\ti = ") + c.stated + "\n";
    for (int i = 0; c.listed[i]; ++i)
      if (c.listed[i] == 'p')
        text +=
            "\tp" + std::to_string(i) + " = \"" + shipped + "p" + std::to_string(i) + ".png\"\n";
    dir.write("data/particles.dat", text + "}\n");
    ASSERT_TRUE(plat::changeDir(dir.path()));
    plat::headless::clearMessages();
    testing::internal::CaptureStdout();
    setupParticles();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(TParticle::img.size(), c.slots);
    for (size_t i = 0; i < c.slots; ++i)
      EXPECT_EQ(TParticle::img[i] != nullptr, i < std::strlen(c.listed) && c.listed[i] == 'p') << i;
    if (*c.problem)
      EXPECT_NE(out.find(std::string("Napotkano problem : ") + c.problem), std::string::npos)
          << out;
    else
      EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << out;
    ASSERT_EQ(plat::headless::messages().size(), c.boxes);
    for (const auto& box : plat::headless::messages()) EXPECT_EQ(box.text, "NO PARTICLE IMG: ");
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
  }
  setupParticles();
}

// An empty slot or an index beyond the table draws nothing and goes on.
TEST_F(Particles, AParticleWithoutAnImageDrawsNothing) {
  setupParticles();
  ASSERT_TRUE(TParticle::img.size() > 8);
  TParticle::img[5] = nullptr;
  plat::setClsColor(0, 0, 0);
  plat::cls();
  for (int n : {5, 9, 400, -1}) {
    auto p = plain(0, 100);
    p->n = n;
  }
  _updateParticles(nullptr);
  _drawParticles(nullptr);
  const auto fb = plat::render::framebuffer();
  for (int y = 90; y < 110; ++y)
    for (int x = 90; x < 110; ++x) ASSERT_EQ(fb->readPixel(x, y) & 0xFFFFFF, 0u);
  // A particle with an image does show there.
  plain(0, 100)->n = 0;
  _updateParticles(nullptr);
  _drawParticles(nullptr);
  EXPECT_NE(fb->readPixel(100, 100) & 0xFFFFFF, 0u);
  setupParticles();
}

TEST_F(Particles, CreatorsPlaceTheirPaths) {
  for (int i = 0; i < 50; ++i) {
    auto p = createFallParticle(923, 65);
    EXPECT_EQ(p->n, 4);
    EXPECT_GE(p->rgb.r, 200);
    EXPECT_EQ(p->rgb.g, 0);
    const float dx = std::abs(p->x2 - 923);
    EXPECT_TRUE(dx >= 30 && dx <= 80) << p->x2;
    EXPECT_TRUE(p->y2 >= 125 && p->y2 <= 185) << p->y2;
    EXPECT_EQ(p->mx, p->x2);  // curves through its end x at its start y
    EXPECT_EQ(p->my, 65);
    EXPECT_EQ(p->list, &particlesList);
  }
  auto s = createStraightParticle_1(3, 100, 100, 90, 80, createRGB(1, 2, 3), 700);
  EXPECT_NEAR(s->x2, 100, 1e-3);
  EXPECT_NEAR(s->y2, 180, 1e-3);
  EXPECT_NEAR(s->my, 140, 1e-3);
  auto chip = createChipFireParticle(0, 0, -5, 7, 30);
  EXPECT_EQ(chip->mx, -2);  // halves truncated toward zero
  EXPECT_EQ(chip->my, 3);
  EXPECT_EQ(chip->startTime, plat::millisecs() + 30);
}
