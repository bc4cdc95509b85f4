/*
 * Keeps drawn texts in one recorder shared by the whole program. While it is on, record() tags
 * each text with the innermost open DeclaredBox. framePresented() then turns the texts gathered so
 * far into the presented list and starts an empty one.
 */
#include "platform/textrec.h"

#include <utility>

namespace plat::textrec {

namespace {

struct Recorder {
  bool on = false;
  std::vector<DrawnText> drawing, presented;
  std::vector<std::pair<std::string, Box>> declared;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

}  // namespace

void enable(bool on) {
  recorder().on = on;
  clear();
}

bool enabled() { return recorder().on; }

const std::vector<DrawnText>& drawing() { return recorder().drawing; }
const std::vector<DrawnText>& presented() { return recorder().presented; }

void clear() {
  recorder().drawing.clear();
  recorder().presented.clear();
}

DeclaredBox::DeclaredBox(const char* owner, float x, float y, float w, float h) {
  if (!recorder().on) return;
  recorder().declared.emplace_back(owner, Box{x, y, w, h});
  declared_ = true;
}

DeclaredBox::~DeclaredBox() {
  // declared_ pairs this pop with the constructor's push even if the recorder is switched in
  // between; boxes must end in reverse order, as the last entry goes.
  if (declared_) recorder().declared.pop_back();
}

void record(const std::string& text, const Box& ink, int red, int green, int blue) {
  Recorder& rec = recorder();
  if (!rec.on) return;
  DrawnText t{text, ink, red, green, blue, {}, {}};
  if (!rec.declared.empty()) {
    t.owner = rec.declared.back().first;
    t.within = rec.declared.back().second;
  }
  rec.drawing.push_back(std::move(t));
}

void framePresented() {
  Recorder& r = recorder();
  if (!r.on) return;
  r.presented = std::move(r.drawing);
  r.drawing.clear();
}

}  // namespace plat::textrec
