#include "gallery.h"
#include "platform/headless/headless.h"

namespace gallery {

namespace {
std::vector<Entry>& registry() {
  static std::vector<Entry> list;
  return list;
}
}  // namespace

void Shot::captureNextFrame() const { plat::headless::captureNext(path); }

const std::vector<Entry>& entries() { return registry(); }

Registrar::Registrar(const Entry& entry) { registry().push_back(entry); }

}  // namespace gallery
