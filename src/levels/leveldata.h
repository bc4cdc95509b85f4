#pragma once

#include <memory>
#include <string>

// The light reference to one level of a match: its number within the match,
// the path of its level file and the match file's extra-time flag.
class TLevelData {
 public:
  virtual ~TLevelData() = default;

  int id = 0;
  std::string url;
  int dogrywka = 0;  // read from the match file; nothing acts on it
};

using TLevelDataPtr = std::shared_ptr<TLevelData>;
