#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/declaration.h"
#include "platform/imagefont.h"

class TGui;

// A font registered by a FONT declaration of a GUI description file; widgets
// of the same file name it by its id.
class TVGMFont {
 public:
  ~TVGMFont() = default;

  // Reads SIZE (default 12) and URL, loads the font smoothed and registers it
  // in the gui's font list (the global list when gui is null). A URL that does
  // not load is reported once per run and path, and its font is registered
  // empty. Returns 0.
  static int createFromList(const std::string& id, const TEntryList& entries, TGui* gui);
  // Forgets which font files were reported (for tests that start afresh).
  static void forgetReports();
  // The first font of the gui's list (the global list when gui is null) whose
  // id equals `id` ignoring case; null when none does.
  static std::shared_ptr<TVGMFont> getByID(const std::string& id, const TGui* gui);
  // The FONT key of a widget declaration: the image font of that id, or null
  // with the message "Nie znaleziono czcionki : <id>".
  static plat::ImageFontPtr fontOf(const std::string& id, const TGui* gui);

  plat::ImageFontPtr _font;
  std::string _id;

  static std::vector<std::shared_ptr<TVGMFont>> _fontsList;
};

using TVGMFontPtr = std::shared_ptr<TVGMFont>;

// The toolkit's clock: the platform's millisecond clock as a float.
float appTimer();
