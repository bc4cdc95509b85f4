/*
 * Prints declaration records depth first, each nested level indented three spaces further, passing
 * over null children.
 */
#include "gui/declaration.h"

#include "platform/system.h"

void TSimpleEntry::wyprintuj(const std::string& prefix) const {
  plat::print(prefix + _typ + " = " + _value);
}

void TSmallObject::wyprintuj(const std::string& prefix) const {
  plat::print(prefix + _typ + " " + _name);
  for (const auto& child : _tokeny)
    if (child) child->wyprintuj(prefix + "   ");
}
