#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "shellbase/ekran.h"

// One entry of the story index: a story's name and the file that tells it.
class TStoryData {
 public:
  ~TStoryData() = default;
  std::string id;
  std::string url;
};

// One slide: its number in the story, its text and its picture.
class TStoryPart {
 public:
  ~TStoryPart() = default;
  // The slide fades in toward `dAlpha`.
  void update();
  // The picture at (26, 21), at the slide's opacity.
  void draw();

  int id = 0;
  std::string txt;
  plat::ImagePtr img;
  float alpha = 0;
  float dAlpha = 1;
};

using TStoryDataPtr = std::shared_ptr<TStoryData>;
using TStoryPartPtr = std::shared_ptr<TStoryPart>;

// A story told as slides, each a picture with a line of text; "next" and
// "prev" step through them (the new slide fades in over the one before), and
// OK, skip, Escape or Enter leave. The stories are listed in data/story.dat.
class TStory : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  std::vector<TStoryPartPtr> loadStory(const std::string& path);
  void _drawStory();
  void _updateStory();
  void _updateGUI();
  void prepare();
  // The state that follows the story: the next level of the quest.
  std::string mainLoop();
  void _controlGUI();
  void _controlKEYBOARD();
  // Shows the slide of that number; a number the story lacks changes nothing.
  void setStoryPart(int number);
  // Chooses a story by name (any case) and shows its first slide; false when
  // the index lacks it or it has no slides.
  bool setStory(const std::string& name);
  TStoryPartPtr getStoryPart(int number) const;
  TStoryDataPtr getStoryData(const std::string& name) const;
  void goSkip();
  void goNext();
  void goPrev();
  void autoPlay(TAutoInput& input) override;

  std::vector<TStoryDataPtr> storysList;
  std::vector<TStoryPartPtr> storys;
  int maxStory = 0;
  TStoryPartPtr aktStory;
  TStoryPartPtr lastStory;
};

extern TStory story;
