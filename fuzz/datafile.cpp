// fuzz-target: datafile
// Drives the structured data file reader from memory: the bytes are decoded
// as a file would be (byte-order mark or Latin-1), read into a tree, looked
// up, written and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/vcmfile.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = plat::decodeText(std::vector<uint8_t>(data, data + size));
  TVCMFile file;
  file.LoadText(text);
  file.getString("a::b", 0);
  file.getFloat("settings::musicVolume", 1);
  for (const auto& group : file._grupa->_listaGrup) {
    for (const auto& entry : group->_listaWpisow) {
      file.getFloat(group->_id + "::" + entry->_id, 0);
      entry->toTxt();
    }
  }
  std::string written;
  for (const auto& group : file._grupa->_listaGrup) written += group->save("");
  TVCMFile again;
  again.LoadText(written);
  again.setFloat("x::y", 1.5f, 2);
  again.setString("x::z", text.substr(0, 16), 0);
  return 0;
}
