// fuzz-target: datafile
// Drives the line-indexed text file reader from memory.
#include "datafile/txtfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/textutil.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = plat::decodeText(std::vector<uint8_t>(data, data + size));
  const auto file = parseTxtFile(text);
  for (int line = -1; line <= file->lines() + 1 && line < 64; ++line) {
    const std::string s = readTxtData(file, line);
    // What the screens do with a line: cut it into words and references.
    usunPuste(rozbijTekst(s, " "));
    rozbijTekst(s, " ", "[", "]");
    rozbijTekstQ(s, ",");
    rozbijTekst(s, "|");
  }
  return 0;
}
