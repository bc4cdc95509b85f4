#include "datafile/vcmfile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "datafile/numeric.h"
#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "platform/files.h"
#include "platform/system.h"

int VSM_Notify = 0;

namespace {

// Guards of the reader against hostile text. Real files nest a few groups
// deep and are walked once; braces hidden in double quotes can make an
// unclosed group whose outer group reads the same text again, which doubles
// the work per such brace. Past these bounds the file is refused like a file
// with unbalanced braces.
constexpr int kMaxDepth = 256;
constexpr size_t kWalkFactor = 16;
constexpr size_t kWalkSlack = 4096;

bool isWhite(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The integer reading of a value text: white space, an optional sign, then
// digits up to the first other character (none gives 0). Saturates instead
// of overflowing.
int64_t textToInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isWhite(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  const int64_t limit = std::numeric_limits<int64_t>::max() / 10 - 1;
  for (; i < text.size() && isDigit(text[i]); ++i)
    value = value < limit ? value * 10 + (text[i] - '0') : std::numeric_limits<int64_t>::max();
  return negative ? -value : value;
}

}  // namespace

std::string storableText(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    switch (c) {
      case '{':
        c = '(';
        break;
      case '}':
        c = ')';
        break;
      case '=':
        c = '-';
        break;
      case '"':
        c = '\'';
        break;
      case '\n':
        c = ' ';
        break;
      default:
        break;
    }
  }
  return out;
}

namespace {

// A number entry's value written bare: a text set on it that is no clean
// number must not open a group, end the line, start a quote or split into
// two values either.
std::string storableNumber(const std::string& text) {
  std::string out = storableText(text);
  std::replace(out.begin(), out.end(), ',', ' ');
  return out;
}

void notify(const std::string& text) {
  if (VSM_Notify != 0) plat::notify(text);
}

}  // namespace

// ---- number texts -------------------------------------------------------

float textToFloat(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isWhite(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Only a decimal number counts: digits, a point, an exponent. No "inf",
  // "nan" or hexadecimal forms.
  const size_t start = i;
  size_t digits = 0;
  bool nonZero = false;
  long long magnitude = 0;  // decimal exponent of the first non-zero digit (+1)
  for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
    if (nonZero || text[i] != '0') nonZero = true, ++magnitude;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) {
      if (nonZero) continue;
      if (text[i] == '0')
        --magnitude;
      else
        nonZero = true;
    }
  }
  if (digits == 0) return 0.0f;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    if (j < text.size() && isDigit(text[j])) {
      for (; j < text.size() && isDigit(text[j]); ++j)
        if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  double value = 0;
  if (nonZero) {
    const auto result = std::from_chars(text.data() + start, text.data() + i, value);
    if (result.ec == std::errc::result_out_of_range)
      value = magnitude + exponent > 0 ? HUGE_VAL : 0.0;
    else if (result.ec != std::errc())
      value = 0;
  }
  if (negative) value = -value;
  if (std::fabs(value) > FLT_MAX) return value > 0 ? HUGE_VALF : -HUGE_VALF;
  return static_cast<float>(value);
}

std::string numberForm(const std::string& text) {
  const int64_t integer = textToInteger(text);
  if (static_cast<float>(integer) == textToFloat(text)) return std::to_string(integer);
  return text;
}

std::string floatText(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(value));
  return buffer;
}

// ---- TVCMEntry ----------------------------------------------------------

std::string TVCMEntry::toTxt() const {
  std::string line = _id + " = ";
  for (size_t k = 0; k < _value.size(); ++k) {
    if (k > 0) line += ", ";
    if (_type == _VCM_number)
      line += storableNumber(numberForm(_value[k]));
    else
      line += "\"" + storableText(_value[k]) + "\"";
  }
  return line;
}

void TVCMEntry::setValue(const std::string& text, int index) {
  if (index < 0) return;
  const auto at = static_cast<size_t>(index);
  if (_value.size() < at + 1) {
    auto grown = createArray(index + 1);
    for (size_t k = 0; k < _value.size(); ++k) grown[k] = _value[k];
    _value = std::move(grown);
  }
  _value[at] = text;
}

std::vector<std::string> TVCMEntry::createArray(int count) const {
  return std::vector<std::string>(count > 0 ? static_cast<size_t>(count) : 0);
}

// ---- TVCMGroup ----------------------------------------------------------

std::string TVCMGroup::save(const std::string& indent) const {
  std::string text;
  // A group without a name has no lines of its own: its content then belongs
  // to the enclosing level when the file is read back.
  if (!_id.empty()) text += indent + _id + " {\n";
  if (_listaWpisow.empty()) text += "\n";
  for (const auto& entry : _listaWpisow) text += indent + "\t" + entry->toTxt() + "\n";
  for (const auto& group : _listaGrup) text += group->save(indent + "\t");
  if (!_id.empty()) text += indent + "}\n\n";
  return text;
}

void TVCMGroup::showGroup(const std::string& indent) const {
  plat::print(indent + _id + "{");
  if (_listaWpisow.empty()) plat::print("");
  for (const auto& entry : _listaWpisow) plat::print(indent + "\t" + entry->toTxt());
  for (const auto& group : _listaGrup) group->showGroup(indent + "\t");
  plat::print(indent + "}");
}

// A file of many groups (a level of thousands of cards) is read key by key:
// a scan per lookup would make loading grow with the square of its size.
template <class List>
typename List::value_type TVCMGroup::find(const List& list, NameIndex& index,
                                          const std::string& name) {
  // A short list is scanned: cheaper than an index, and most groups hold a
  // handful of entries.
  constexpr size_t kScanned = 16;
  if (list.size() <= kScanned) {
    for (const auto& item : list)
      if (item && utf8::equalsNoCase(item->_id, name)) return item;
    return nullptr;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (index.indexed > list.size()) {
      index.first.clear();
      index.indexed = 0;
    }
    for (; index.indexed < list.size(); ++index.indexed)
      if (const auto& item = list[index.indexed])
        index.first.emplace(utf8::upper(item->_id), index.indexed);
    const auto hit = index.first.find(utf8::upper(name));
    if (hit == index.first.end()) return nullptr;
    const auto& item = list[hit->second];
    if (item && utf8::equalsNoCase(item->_id, name)) return item;
    // An item was replaced or renamed in place: index the list afresh.
    index.first.clear();
    index.indexed = 0;
  }
  return nullptr;
}

TVCMGroupPtr TVCMGroup::getGroup(const std::string& name) const {
  return find(_listaGrup, groupIndex_, name);
}

TVCMEntryPtr TVCMGroup::getEntry(const std::string& key) const {
  return find(_listaWpisow, entryIndex_, key);
}

void TVCMGroup::setStringEntry(const std::string& key, const std::string& text, int index) {
  if (auto entry = getEntry(key))
    entry->setValue(text, index);
  else
    _addEntry(key, text, index);
}

void TVCMGroup::setFloatEntry(const std::string& key, float value, int index) {
  const std::string text = floatText(value);
  if (auto entry = getEntry(key))
    entry->setValue(text, index);
  else
    _addEntry(key, text, index)->_type = _VCM_number;
}

TVCMEntryPtr TVCMGroup::_addEntry(const std::string& key, const std::string& text, int index) {
  auto entry = std::make_shared<TVCMEntry>();
  entry->_id = key;
  entry->setValue(text, index);
  _listaWpisow.push_back(entry);
  return entry;
}

// ---- TVCMFile -----------------------------------------------------------

TVCMFile::TVCMFile() : _grupa(std::make_shared<TVCMGroup>()) {}

bool TVCMFile::save(const std::string& path) {
  std::string text;
  for (const auto& group : _grupa->_listaGrup) text += group->save("");
  if (plat::saveText(text, path)) return true;
  errorMsg("Nie mozna zapisac pliku : " + path);
  return false;
}

int TVCMFile::Load(const std::string& path) {
  _path = path;
  _realPath = plat::realPath(path);
  readOk_ = false;
  diskError_ = false;
  readError_.clear();
  if (plat::fileType(path) == plat::FileType::None) {
    errorMsg("Nie znaleziono pliku : " + path);
    return 0;
  }
  std::error_code error;
  const auto text = plat::loadText(path, sizeLimit_, &error);
  if (!text) {
    errorMsg("Nie mozna odczytac pliku : " + path);
    diskError_ = readFailedOnDisk(path, sizeLimit_);
    if (diskError_) readError_ = readErrorText(error);
    return 0;
  }
  return LoadText(*text);
}

bool readFailedOnDisk(const std::string& path, size_t limit) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size <= limit;
}

std::string readErrorText(const std::error_code& error) {
  return error ? error.message() : "the disk gave an error";
}

TVCMFilePtr loadUserFile(const std::string& path) {
  auto file = std::make_shared<TVCMFile>();
  file->setSizeLimit(kUserFileLimit);
  file->Load(path);
  if (file->diskError()) file->Load(path);
  return file;
}

int TVCMFile::LoadText(const std::string& text) {
  _txt = text;
  readOk_ = false;
  if (checkTxt() != 1) return 0;
  if (auto root = readAll(_txt, "MAINGROUP")) {
    _grupa = root;
    readOk_ = true;
  }
  return 0;
}

int TVCMFile::checkTxt() {
  if (!_txt.empty() && _txt.back() == '}') _txt += '\n';
  return checkGroups();
}

int TVCMFile::checkGroups() {
  long long opened = 0;
  long long closed = 0;
  bool quoted = false;
  for (char c : _txt) {
    if (quoted) {
      if (c == '"') quoted = false;
    } else if (c == '{') {
      ++opened;
    } else if (c == '}') {
      ++closed;
    } else if (c == '"') {
      quoted = true;
    }
  }
  if (opened == closed) return 1;
  errorMsg("Blad nawiasow klamrowych! \"{\" - " + std::to_string(opened) + " \"}\" - " +
           std::to_string(closed));
  return 0;
}

TVCMGroupPtr TVCMFile::readAll(const std::string& text, const std::string& name) {
  readFailed_ = false;
  readBudget_ = kWalkFactor * text.size() + kWalkSlack;
  auto group = readRange(text, 0, text.size(), name, 0);
  if (readFailed_) {
    errorMsg("Nieprawidlowa struktura grup!");
    return nullptr;
  }
  return group;
}

// Reads text[begin, end) as one group. A nested group reads from behind its
// "{" to the last character of this group's text (exclusive), and this
// group then goes on behind the nested group's "}".
TVCMGroupPtr TVCMFile::readRange(const std::string& text, size_t begin, size_t end,
                                 const std::string& name, int depth) {
  auto group = std::make_shared<TVCMGroup>();
  group->_id = name;
  if (depth > kMaxDepth) {
    readFailed_ = true;
    return group;
  }
  const size_t nestedEnd = utf8::lastCharStart(text, begin, end);
  std::string gathered;
  bool equals = false;
  size_t pos = begin;
  while (pos < end) {
    if (readBudget_ == 0) {
      readFailed_ = true;
      return group;
    }
    --readBudget_;
    const char c = text[pos];
    if (c == '{') {
      const size_t from = pos + 1;
      auto nested =
          readRange(text, from, nestedEnd > from ? nestedEnd : from, trim(gathered), depth + 1);
      if (readFailed_) return group;
      group->_listaGrup.push_back(nested);
      pos += static_cast<size_t>(nested->_pos) + 1;
      gathered.clear();
      equals = false;
    } else if (c == '}') {
      group->_pos = static_cast<int>(pos - begin + 1);
      return group;
    } else if (c == '\n') {
      // A line without "=" is not an entry; its text runs on into the next
      // key or group name.
      if (equals) {
        group->_listaWpisow.push_back(readEntry(trim(gathered)));
        gathered.clear();
        equals = false;
      }
      ++pos;
    } else {
      if (c == '=') equals = true;
      gathered += c;
      ++pos;
    }
  }
  return group;
}

TVCMEntryPtr TVCMFile::readEntry(const std::string& line) {
  auto entry = std::make_shared<TVCMEntry>();
  const auto parts = rozbijTekst(line, "=");
  if (!parts.empty()) entry->_id = trim(parts[0]);
  // Whatever follows a second "=" is ignored; nothing after the first gives
  // an entry without values.
  const std::string valueText = parts.size() > 1 ? parts[1] : "";
  const std::string head = trim(valueText);
  entry->_type = !head.empty() && (isDigit(head[0]) || head[0] == '-') ? _VCM_number : _VCM_string;
  entry->_value = rozbijTekstQ(valueText, ",");
  if (entry->_type == _VCM_string) {
    // The written form is a blank, a double quote, the text and a double
    // quote: strip those three characters whatever they are.
    for (auto& value : entry->_value) {
      const size_t length = utf8::length(value);
      value = length > 3 ? utf8::substr(value, 2, length - 3) : std::string();
    }
  }
  return entry;
}

TVCMGroupPtr TVCMFile::getGroupSet(const std::vector<std::string>& names) {
  auto group = _grupa;
  for (size_t k = 0; k + 1 < names.size(); ++k) {
    auto found = group->getGroup(names[k]);
    if (!found) {
      found = std::make_shared<TVCMGroup>();
      found->_id = names[k];
      group->_listaGrup.push_back(found);
    }
    group = found;
  }
  return group;
}

TVCMGroupPtr TVCMFile::getGroup(const std::vector<std::string>& names) const {
  auto group = _grupa;
  for (size_t k = 0; k + 1 < names.size() && group; ++k) group = group->getGroup(names[k]);
  return group;
}

void TVCMFile::setString(const std::string& keyPath, const std::string& text, int index) {
  const auto names = rozbijTekst(keyPath, "::");
  if (names.empty()) return;
  getGroupSet(names)->setStringEntry(names.back(), text, index);
}

void TVCMFile::setFloat(const std::string& keyPath, float value, int index) {
  const auto names = rozbijTekst(keyPath, "::");
  if (names.empty()) return;
  getGroupSet(names)->setFloatEntry(names.back(), value, index);
}

std::string TVCMFile::getString(const std::string& keyPath, int index) const {
  const auto names = rozbijTekst(keyPath, "::");
  if (names.empty()) return "";
  const auto group = getGroup(names);
  if (!group) {
    notify("Cant find group: '" + keyPath + "' in file : " + _path + "' !");
    return "";
  }
  const auto entry = group->getEntry(names.back());
  if (!entry) {
    notify("Cant find entry: " + keyPath + "' in file : '" + _path + "' !");
    return "";
  }
  if (index < 0 || static_cast<size_t>(index) >= entry->_value.size()) return "";
  return entry->_value[static_cast<size_t>(index)];
}

float TVCMFile::getFloat(const std::string& keyPath, int index, int print) const {
  const auto names = rozbijTekst(keyPath, "::");
  if (names.empty()) return 0;
  const auto group = getGroup(names);
  if (print != 0 && group) group->showGroup("");
  if (!group) {
    notify("Cant find group: '" + keyPath + "' in file : " + _path + "' !");
    return 0;
  }
  const auto entry = group->getEntry(names.back());
  if (!entry) {
    notify("Cant find entry: " + keyPath + "' in file : " + _path + "' !");
    return 0;
  }
  if (index < 0 || static_cast<size_t>(index) >= entry->_value.size()) return 0;
  return textToFloat(entry->_value[static_cast<size_t>(index)]);
}

void TVCMFile::printAll() const { _grupa->showGroup(""); }

void TVCMFile::errorMsg(const std::string& text) const {
  plat::print("Napotkano problem : " + text);
}

TVCMFilePtr createVCMFile() { return std::make_shared<TVCMFile>(); }

TVCMFilePtr loadVCMFile(const std::string& path) {
  auto file = std::make_shared<TVCMFile>();
  file->Load(path);
  return file;
}

int readInt(const TVCMFile& file, const std::string& key, int index) {
  return truncInt(file.getFloat(key, index));
}
