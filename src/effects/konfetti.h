#pragma once

class TKonfetti {
 public:
  static void setup();
};
