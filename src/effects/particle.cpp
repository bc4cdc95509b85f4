#include "effects/particle.h"

#include <algorithm>

#include "datafile/delta.h"
#include "platform/graphics.h"

TParticleList particlesList;

int TParticle::update() {
  vy += 0.2f * delta;
  y += vy * delta;
  alpha -= 0.02f * delta;
  return 0;
}

int TParticle::draw() {
  plat::setAlpha(std::max(0.0f, alpha));
  plat::setColor(255, 220, 120);
  plat::drawRect(x - 1, y - 1, 3, 3);
  return 0;
}

TParticlePtr createFallParticle(float x, float y) {
  auto p = std::make_shared<TParticle>();
  p->x = x;
  p->y = y;
  particlesList.push_back(p);
  return p;
}

int _updateParticles(TParticleList* list) {
  TParticleList& l = list ? *list : particlesList;
  for (const auto& p : l) p->update();
  l.erase(std::remove_if(l.begin(), l.end(), [](const TParticlePtr& p) { return p->alpha <= 0; }),
          l.end());
  return 0;
}

int _drawParticles(TParticleList* list) {
  TParticleList& l = list ? *list : particlesList;
  for (const auto& p : l) p->draw();
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  return 0;
}

int setupParticles() { return 0; }
