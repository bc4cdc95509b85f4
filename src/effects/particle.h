#pragma once

#include <memory>
#include <vector>

// A short-lived dot of light. This form falls and fades; the catalogue of
// particle kinds comes later.
class TParticle {
 public:
  virtual ~TParticle() = default;
  virtual int update();
  virtual int draw();

  float x = 0, y = 0, vy = 0;
  float alpha = 1;
};

using TParticlePtr = std::shared_ptr<TParticle>;
using TParticleList = std::vector<TParticlePtr>;

extern TParticleList particlesList;

// One falling particle at (x, y) in the global list.
TParticlePtr createFallParticle(float x, float y);
int _updateParticles(TParticleList* list);
int _drawParticles(TParticleList* list);

int setupParticles();
