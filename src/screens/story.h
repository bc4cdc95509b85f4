#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "shell/base/ekran.h"

// One entry of the story index: a story's name and the file that tells it.
class TStoryData {
 public:
  virtual ~TStoryData() = default;
  std::string id;
  std::string url;
};

// One slide: its number in the story, its text and its picture.
class TStoryPart {
 public:
  virtual ~TStoryPart() = default;
  // The slide fades in toward `dAlpha`.
  virtual void update();
  // The picture at (26, 21), at the slide's opacity.
  virtual void draw();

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
  virtual std::vector<TStoryPartPtr> loadStory(const std::string& path);
  virtual void _drawStory();
  virtual void _updateStory();
  virtual void _updateGUI();
  virtual void prepare();
  // The state that follows the story: the next level of the quest.
  virtual std::string mainLoop();
  virtual void _controlGUI();
  virtual void _controlKEYBOARD();
  // Shows the slide of that number; a number the story lacks changes nothing.
  virtual void setStoryPart(int number);
  // Chooses a story by name (any case) and shows its first slide; false when
  // the index lacks it or it has no slides.
  virtual bool setStory(const std::string& name);
  virtual TStoryPartPtr getStoryPart(int number) const;
  virtual TStoryDataPtr getStoryData(const std::string& name) const;
  virtual void goSkip();
  virtual void goNext();
  virtual void goPrev();
  void autoPlay(TAutoInput& input) override;

  std::vector<TStoryDataPtr> storysList;
  std::vector<TStoryPartPtr> storys;
  int maxStory = 0;
  TStoryPartPtr aktStory;
  TStoryPartPtr lastStory;
};

extern TStory story;
