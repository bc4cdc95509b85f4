#include "gallery.h"
#include "screens/story.h"

namespace {

// The second slide of the sample story, faded in over the first. Nothing in
// the game's flow shows the slide show, so no loading step sets it up.
void showStory(const gallery::Shot& shot) {
  story.setup();
  story.setStory("intro");
  story.prepare();
  gallery::runFrames(story, 30);
  story.goNext();
  gallery::runFrames(story, 30, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(story, "story", "a slide of the sample story", showStory);
