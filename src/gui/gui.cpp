/*
 * Runs a screen's widgets for a frame: update steps them and gathers the clicked and hovered ids
 * into two strings, which clickedItem compares against until the next update or clear. Widgets are
 * stepped and drawn at offset 0, 0, and null entries are passed over.
 */
#include "gui/gui.h"

#include "datafile/utf8.h"
#include "gui/guiselector.h"
#include "gui/guisound.h"
#include "platform/input.h"
#include "platform/keys.h"

int VGUI_RELOAD = 0;

TGui::TGui() { clear(); }

int TGui::clear() {
  _listaObiektow.clear();
  _clicked.clear();
  _over.clear();
  return 0;
}

int TGui::setGuiAlpha(float alpha) {
  for (const auto& w : _listaObiektow) {
    if (!w) continue;
    // Value and target are set together, or the next updateParams would ease the alpha back toward
    // the old target.
    w->_alpha = alpha;
    w->_dAlpha = alpha;
  }
  return 0;
}

TGuiObjectPtr TGui::getItem(const std::string& id) const {
  for (const auto& w : _listaObiektow)
    if (w && utf8::equalsNoCase(w->_id, id)) return w;
  return nullptr;
}

int TGui::addItem(const TGuiObjectPtr& widget) {
  _listaObiektow.push_back(widget);
  return 0;
}

int TGui::clickedItem(const std::string& id) {
  if (!utf8::equalsNoCase(id, _clicked)) return 0;
  guiClickSound();
  return 1;
}

int TGui::update() {
  // Kept so that a mouse resting on one widget does not repeat the hover sound at every frame.
  const std::string previousOver = _over;
  _clicked.clear();
  _over.clear();
  // A copy: a widget's step may not change the list, but a reload below does.
  const auto widgets = _listaObiektow;
  for (const auto& w : widgets) {
    if (!w) continue;
    w->update(0, 0);
    if (auto* selector = dynamic_cast<TGuiSelector*>(w.get())) {
      if (!selector->_clickedOp.empty()) _clicked = selector->_clickedOp;
      if (!selector->_overOp.empty()) _over = selector->_overOp;
      if (!_clicked.empty()) selector->_clean();
    } else {
      // The last widget in list order wins, for the click and the hover alike.
      if (w->_clicked) _clicked = w->_id;
      if (w->_over) _over = w->_id;
    }
  }
  if (VGUI_RELOAD != 0 && plat::keyDown(plat::key::LControl) &&
      plat::keyHit(plat::key::A + ('L' - 'A')))
    reload();
  if (_over != previousOver && !_over.empty()) guiOverSound();
  return 0;
}

int TGui::draw() {
  const auto widgets = _listaObiektow;
  // Names this file as the owner of text boxes during the loop and puts the former name back on
  // return.
  const WidgetsOf layout(_myPath);
  for (const auto& w : widgets)
    if (w && w->_v) w->draw(0, 0);
  return 0;
}

int TGui::reload() { return Load(_myPath); }

int TGui::init(const std::string&) { return 0; }

TGuiPtr createGui() { return std::make_shared<TGui>(); }
