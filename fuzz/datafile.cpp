// fuzz-target: datafile
// Drives the structured data file reader from memory: the bytes are decoded
// as a file would be (byte-order mark or Latin-1), read into a tree, looked
// up, written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile/utf8.h"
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

  // Whatever string the game stores, the file it writes gives it back as
  // the writer stored it.
  TVCMFile made;
  const std::string first = utf8::substr(text, 0, 40);
  const std::string second = utf8::substr(text, 40, 40);
  made.setString("g::s", first, 0);
  made.setString("g::s", second, 1);
  made.setString("g::t", second, 2);
  std::string out;
  for (const auto& group : made._grupa->_listaGrup) out += group->save("");
  TVCMFile back;
  back.LoadText(out);
  if (!back.readOk() || back.getString("g::s", 0) != storableText(first) ||
      back.getString("g::s", 1) != storableText(second) ||
      back.getString("g::t", 2) != storableText(second))
    std::abort();
  return 0;
}
