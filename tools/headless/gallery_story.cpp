#include "gallery.h"
#include "screens/story.h"

namespace {

// The second slide of the sample story, faded in over the first.
void showStory(const gallery::Shot& shot) {
  story.setStory("intro");
  story.prepare();
  gallery::runFrames(story, 30);
  story.goNext();
  gallery::runFrames(story, 30, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(story, "story", "a slide of the sample story", showStory);
