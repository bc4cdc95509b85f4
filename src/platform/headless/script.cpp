/*
 * Turns the text of an input script into a list of events, and reads such text from a file.
 * parseScript walks the lines, drops blank ones and comments, and hands the rest to parseLine,
 * which fills one event or returns a message naming the fault. An empty message means success
 * throughout the helpers. The first fault ends the parse and empties the list, so a caller gets
 * the whole script or nothing.
 */
#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <sstream>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace plat::headless {
namespace {

// Accepts a token only if all of it is a number that fits an int: "-3" passes, while "12x", "+3"
// and "99999999999" fail. On failure value may already have been changed, as with "12x", so
// callers must test the result.
bool toInt(const std::string& token, int& value) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, value);
  return ec == std::errc() && ptr == end && !token.empty();
}

// Returns 0 for an unknown name, which is no valid button and serves as the fault mark.
int buttonOf(const std::string& token) {
  if (token == "left" || token == "1") return 1;
  if (token == "right" || token == "2") return 2;
  if (token == "middle" || token == "3") return 3;
  return 0;
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Parses one line that is not blank; returns "" or the fault.
std::string parseLine(const std::string& line, Event& event) {
  // "type" keeps the rest of its line as written, '#' included.
  const auto words = split(line);
  // words[0] exists because parseScript passes on no blank line.
  if (!toInt(words[0], event.frame) || event.frame < 0)
    return "'" + words[0] + "' is not a frame number";
  if (words.size() < 2) return "a command must follow the frame number";
  const std::string& command = words[1];
  const std::vector<std::string> args(words.begin() + 2, words.end());
  // Gives "" when exactly n arguments are there, otherwise the finished message.
  const auto count = [&](size_t n, const char* usage) -> std::string {
    return args.size() == n ? "" : "'" + command + "' takes " + usage;
  };

  if (command == "type") {
    event.kind = EventKind::Type;
    // The frame number holds only digits or a sign, so the first "type" is the command. In "12
    // type a  b" it starts at 3, at is 7, and the text from 8 on is "a  b": one separator is
    // skipped and further spaces are kept.
    const size_t at = line.find("type") + 4;
    event.text = at < line.size() ? line.substr(at + 1) : "";
    return event.text.empty() ? "'type' needs the text to type" : "";
  }
  // Everything else may carry a trailing comment.
  if (command == "move") {
    event.kind = EventKind::Move;
    if (auto e = count(2, "x and y"); !e.empty()) return e;
    if (!toInt(args[0], event.a) || !toInt(args[1], event.b))
      return "'move' takes whole numbers, not '" + args[0] + " " + args[1] + "'";
    return "";
  }
  if (command == "click" || command == "down" || command == "up") {
    event.kind = command == "click"  ? EventKind::Click
                 : command == "down" ? EventKind::Down
                                     : EventKind::Up;
    if (args.size() > 1) return "'" + command + "' takes at most a button";
    // Without an argument the left button is meant.
    event.a = args.empty() ? 1 : buttonOf(args[0]);
    // args[0] can be read here: with no argument event.a is 1 and this test fails.
    if (event.a == 0) return "unknown button '" + args[0] + "' (left, right, middle or 1, 2, 3)";
    return "";
  }
  if (command == "key" || command == "keydown" || command == "keyup") {
    event.kind = command == "key"       ? EventKind::Key
                 : command == "keydown" ? EventKind::KeyDown
                                        : EventKind::KeyUp;
    if (auto e = count(1, "a virtual key code"); !e.empty()) return e;
    // Zero, negative codes and key::Count itself are refused.
    if (!toInt(args[0], event.a) || event.a <= 0 || event.a >= key::Count)
      return "'" + args[0] + "' is not a virtual key code (1 to 255)";
    return "";
  }
  if (command == "wheel") {
    event.kind = EventKind::Wheel;
    if (auto e = count(1, "a number of steps"); !e.empty()) return e;
    if (!toInt(args[0], event.a)) return "'" + args[0] + "' is not a number of steps";
    return "";
  }
  if (command == "suspend" || command == "resume" || command == "quit") {
    event.kind = command == "suspend"  ? EventKind::Suspend
                 : command == "resume" ? EventKind::Resume
                                       : EventKind::Quit;
    return count(0, "no arguments");
  }
  if (command == "capture") {
    event.kind = EventKind::Capture;
    if (auto e = count(1, "one path (without spaces)"); !e.empty()) return e;
    event.text = args[0];
    return "";
  }
  return "unknown command '" + command + "'";
}

}  // namespace

bool parseScript(const std::string& text, std::vector<Event>& events, std::string& error) {
  events.clear();
  error.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // In a file with CRLF line ends getline leaves the '\r', which "type" would otherwise take as
    // part of its text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto words = split(line);
    if (words.empty() || words[0][0] == '#') continue;
    std::string body = line;
    // The cut must be made here, before parsing: "5 move 3 4 # there" would otherwise have too
    // many arguments. Without a '#', find gives npos and substr keeps the whole line.
    if (words.size() < 2 || words[1] != "type") body = line.substr(0, line.find('#'));
    if (split(body).empty()) continue;
    Event event;
    if (std::string fault = parseLine(body, event); !fault.empty()) {
      error = "line " + std::to_string(number) + ": " + fault;
      // Drops the events of the earlier lines as well.
      events.clear();
      return false;
    }
    // Events stay in the order of the lines, whatever their frames; setScript sorts them.
    events.push_back(std::move(event));
  }
  return true;
}

std::optional<std::string> loadScriptText(const std::string& path) {
  auto bytes = loadBytes(path);
  if (!bytes) return std::nullopt;
  // The game's own text files without a mark are Latin-1; a script is not one of them. Read as if
  // it carried the UTF-8 mark, so that a broken sequence still gives well-formed text.
  const auto startsWith = [&](std::initializer_list<uint8_t> mark) {
    // The size is tested first, since std::equal would read past the end of a file shorter than
    // the mark.
    return bytes->size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes->begin());
  };
  if (!startsWith({0xEF, 0xBB, 0xBF}) && !startsWith({0xFF, 0xFE}) && !startsWith({0xFE, 0xFF}))
    bytes->insert(bytes->begin(), {0xEF, 0xBB, 0xBF});
  return decodeText(*bytes);
}

}  // namespace plat::headless
