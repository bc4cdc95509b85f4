#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/utf8.h"

namespace plat {
namespace {

std::string homeOverride;
bool homeOverridden = false;

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Case folding good enough for file names: ASCII, Latin-1 and Latin
// Extended-A (the Polish letters), which is what the data's names use.
char32_t foldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (c == 0x178) return 0xFF;
    if (evenUpper) return (c % 2 == 0) ? c + 1 : c;
    return (c % 2 == 1) ? c + 1 : c;
  }
  return c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (foldCase(utf8::next(a, i)) != foldCase(utf8::next(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

std::vector<std::string> listNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// The folder a walk over `path`'s components starts in: the root for an
// absolute path, else the current folder ("").
std::string rootOf(const std::string& path) { return !path.empty() && path[0] == '/' ? "/" : ""; }

// The non-empty components of `path` between its slashes, in order.
std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The path as it exists on disk: each component that does not exist as
// written is looked up case-insensitively in its folder (first match in
// sorted order). Nothing when some component has no match.
std::optional<std::string> findOnDisk(const std::string& path) {
  if (path.empty()) return std::nullopt;
  if (exists(path)) return path;
  std::string result = rootOf(path);
  for (const std::string& comp : components(path)) {
    const std::string candidate = join(result, comp);
    if (exists(candidate)) {
      result = candidate;
      continue;
    }
    if (comp == "." || comp == "..") return std::nullopt;
    std::optional<std::string> match;
    for (const std::string& name : listNames(result)) {
      if (sameIgnoringCase(name, comp)) {
        match = name;
        break;
      }
    }
    if (!match) return std::nullopt;
    result = join(result, *match);
  }
  if (path.back() == '/' && !result.empty() && result.back() != '/') result += '/';
  return result;
}

// For writing: the existing file in whatever case it has, else the new name
// inside its folder as found on disk.
std::string resolveForWrite(const std::string& path) {
  if (auto found = findOnDisk(path)) return *found;
  const std::string dir = extractDir(path);
  if (dir.empty()) return path;
  if (auto foundDir = findOnDisk(dir)) return join(*foundDir, stripDir(path));
  return path;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void syncFolder(const std::string& file) {
  std::string dir = extractDir(file);
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new file of our own at `temp`, never one reached through what stands
// there: a link planted at the name (dangling or not) would lead the write
// out of the folder, a hard link into another file. Whatever file or link
// stands there is a leftover of an earlier process with our number, so it is
// unlinked (a link's target is left alone) and the name taken afresh; a
// folder is not, and the save fails. -1 when the name cannot be had.
int createTempFile(const std::string& temp, mode_t mode) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(temp.c_str(), kFlags, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat st;
    if (::lstat(temp.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return -1;
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return -1;
  }
  return -1;
}

void appendUtf16(std::vector<uint8_t>& out, uint16_t unit) {
  out.push_back(static_cast<uint8_t>(unit & 0xFF));
  out.push_back(static_cast<uint8_t>(unit >> 8));
}

std::string decodeUtf16(const std::vector<uint8_t>& bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unitAt = [&](size_t i) -> char32_t {
    return bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8);
  };
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    char32_t u = unitAt(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    utf8::append(out, u);  // a lone surrogate becomes U+FFFD
  }
  return out;
}

}  // namespace

std::string resolvePath(const std::string& path) { return findOnDisk(path).value_or(path); }

FileType fileType(const std::string& path) {
  const auto found = findOnDisk(path);
  if (!found) return FileType::None;
  struct stat st;
  if (::stat(found->c_str(), &st) != 0) return FileType::None;
  if (S_ISDIR(st.st_mode)) return FileType::Folder;
  if (S_ISREG(st.st_mode)) return FileType::File;
  return FileType::None;
}

bool pathExists(const std::string& path) { return findOnDisk(path).has_value(); }

bool createDir(const std::string& path, bool recurse) {
  if (path.empty()) return false;
  if (!recurse) {
    const std::string target = resolveForWrite(path);
    if (::mkdir(target.c_str(), 0777) == 0) return true;
    return errno == EEXIST && isFolder(target);
  }
  // Each missing level in turn, keeping the case of those that exist.
  std::string built = rootOf(path);
  for (const std::string& comp : components(path)) {
    const std::string next = resolveForWrite(join(built, comp));
    if (::mkdir(next.c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(next))) return false;
    built = next;
  }
  return isFolder(built);
}

bool deleteFile(const std::string& path) {
  const auto found = findOnDisk(path);
  if (!found || fileType(*found) != FileType::File) return false;
  return ::unlink(found->c_str()) == 0;
}

bool deleteDir(const std::string& path, bool recurse) {
  const auto found = findOnDisk(path);
  if (!found || !isFolder(*found)) return false;
  if (!recurse) return ::rmdir(found->c_str()) == 0;
  std::error_code ec;
  std::filesystem::remove_all(*found, ec);  // does not follow symbolic links
  return !ec && !exists(*found);
}

bool renameFile(const std::string& from, const std::string& to) {
  const auto found = findOnDisk(from);
  if (!found) return false;
  return ::rename(found->c_str(), resolveForWrite(to).c_str()) == 0;
}

bool copyFile(const std::string& from, const std::string& to) {
  const auto bytes = loadBytes(from);
  return bytes && saveBytes(*bytes, to);
}

std::vector<std::string> readDir(const std::string& path) {
  const auto found = findOnDisk(path);
  if (!found || !isFolder(*found)) return {};
  return listNames(*found);
}

std::string currentDir() {
  std::error_code ec;
  const auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.string();
}

bool changeDir(const std::string& path) {
  const auto found = findOnDisk(path);
  return found && ::chdir(found->c_str()) == 0;
}

std::string realPath(const std::string& path) {
  const std::string onDisk = resolvePath(path.empty() ? "." : path);
  std::filesystem::path p(onDisk);
  if (p.is_relative()) p = std::filesystem::path(currentDir()) / p;
  std::string out = p.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string extractDir(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string stripDir(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extractExt(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

std::string stripExt(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string homeDir() {
  if (homeOverridden) return homeOverride;
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

void setHomeDir(const std::string& path) {
  homeOverride = path;
  homeOverridden = true;
}

std::optional<std::vector<uint8_t>> loadBytes(const std::string& path, size_t limit,
                                              std::error_code* error) {
  std::error_code unused;
  std::error_code& why = error ? *error : unused;
  why.clear();
  const auto found = findOnDisk(path);
  if (!found) return std::nullopt;
  // Non-blocking, so that a FIFO in the file's place is refused below instead of waiting for a
  // writer; it changes nothing for a regular file.
  const int fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) why = std::error_code(errno, std::generic_category());
  if (why || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::error_code(errno, std::generic_category());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (static_cast<size_t>(n) > limit - bytes.size()) {
      ::close(fd);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

bool saveBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
  if (path.empty()) return false;
  const std::string target = resolveForWrite(path);
  if (isFolder(target)) return false;
  // Written beside the target and renamed over it, so a failed write never
  // leaves a half-written file where the old one was.
  const std::string temp = target + ".tmp-" + std::to_string(::getpid());
  // The new file keeps the old one's mode (a player's 0600 stays private),
  // unless that mode would not let its owner read and write it: a file the
  // game keeps must be one it can read back, so such a file, like a new one,
  // gets the user's normal mode.
  struct stat old;
  const bool keepMode = ::stat(target.c_str(), &old) == 0 &&
                        (old.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
  const mode_t mode = keepMode ? (old.st_mode & 07777) : 0666;
  const int fd = createTempFile(temp, mode);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  if (ok && keepMode) ::fchmod(fd, mode);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(target);
  return true;
}

int removeStaleTempFiles(const std::string& folder, int depth) {
  const auto found = findOnDisk(folder);
  if (!found || !isFolder(*found)) return 0;
  int removed = 0;
  for (const auto& name : listNames(*found)) {
    const std::string path = *found + "/" + name;
    // Nothing is followed through a link: a link in the per-user folder may
    // lead to any folder of the player's, whose files are not ours to remove.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (depth > 0) removed += removeStaleTempFiles(path, depth - 1);
      continue;
    }
    // A link at a temporary name goes too (only the link: what it leads to
    // is left alone), so that no later save finds it standing there.
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0 || mark + 5 == name.size()) continue;
    const std::string digits = name.substr(mark + 5);
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const auto pid = static_cast<pid_t>(std::stol(digits));
    // Our own number here is a leftover of an earlier process: this one has
    // saved nothing yet when it tidies up.
    const bool alive = pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    if (!alive && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

std::string decodeText(const std::vector<uint8_t>& bytes) {
  const size_t n = bytes.size();
  if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return decodeUtf16(bytes, false);
  if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return decodeUtf16(bytes, true);
  std::string out;
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    // Re-encoded through the decoder so that broken sequences still give
    // well-formed UTF-8.
    const std::string raw(bytes.begin() + 3, bytes.end());
    out.reserve(raw.size());
    for (size_t pos = 0; pos < raw.size();) utf8::append(out, utf8::next(raw, pos));
    return out;
  }
  out.reserve(n);
  for (uint8_t b : bytes) utf8::append(out, b);
  return out;
}

std::vector<uint8_t> encodeText(const std::string& text) {
  std::vector<char32_t> cps;
  cps.reserve(text.size());
  bool narrow = true;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t cp = utf8::next(text, pos);
    narrow = narrow && cp < 256;
    cps.push_back(cp);
  }
  // A one-byte text that begins like a byte-order mark would be read back
  // as another encoding; such text goes out as UTF-16 so it survives.
  if (narrow && cps.size() >= 2) {
    const bool looksLikeMark =
        (cps[0] == 0xFF && cps[1] == 0xFE) || (cps[0] == 0xFE && cps[1] == 0xFF) ||
        (cps.size() >= 3 && cps[0] == 0xEF && cps[1] == 0xBB && cps[2] == 0xBF);
    if (looksLikeMark) narrow = false;
  }
  std::vector<uint8_t> out;
  if (narrow) {
    out.reserve(cps.size());
    for (char32_t cp : cps) out.push_back(static_cast<uint8_t>(cp));
    return out;
  }
  out.reserve(cps.size() * 2 + 2);
  out.push_back(0xFF);
  out.push_back(0xFE);
  for (char32_t cp : cps) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      appendUtf16(out, static_cast<uint16_t>(0xD800 + (cp >> 10)));
      appendUtf16(out, static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      appendUtf16(out, static_cast<uint16_t>(cp));
    }
  }
  return out;
}

std::optional<std::string> loadText(const std::string& path, size_t limit, std::error_code* error) {
  const auto bytes = loadBytes(path, limit, error);
  if (!bytes) return std::nullopt;
  return decodeText(*bytes);
}

bool saveText(const std::string& text, const std::string& path) {
  return saveBytes(encodeText(text), path);
}

uint8_t ByteStream::readByte() {
  if (pos_ >= bytes_.size()) {
    if (pos_ != SIZE_MAX) ++pos_;
    return 0;
  }
  return bytes_[pos_++];
}

uint16_t ByteStream::readShort() {
  const uint16_t lo = readByte();
  const uint16_t hi = readByte();
  return static_cast<uint16_t>(lo | (hi << 8));
}

int32_t ByteStream::readInt() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(readByte()) << (8 * i);
  return static_cast<int32_t>(v);
}

float ByteStream::readFloat() {
  const uint32_t bits = static_cast<uint32_t>(readInt());
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A string or block read past the end holds only the bytes that exist (a
// broken length field must not make a huge allocation); the position still
// moves on by the whole length.
std::string ByteStream::readString(size_t length) {
  const std::vector<uint8_t> bytes = readBytes(length);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ByteStream::readBytes(size_t length) {
  std::vector<uint8_t> out;
  if (pos_ < bytes_.size()) {
    const size_t available = std::min(length, bytes_.size() - pos_);
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + available));
  }
  pos_ = (length > SIZE_MAX - pos_) ? SIZE_MAX : pos_ + length;
  return out;
}

std::unique_ptr<ByteStream> openStream(const std::string& path) {
  static const std::string prefix = "littleendian::";
  std::string file = path;
  if (file.compare(0, prefix.size(), prefix) == 0) file = file.substr(prefix.size());
  auto bytes = loadBytes(file);
  if (!bytes) return nullptr;
  return std::make_unique<ByteStream>(std::move(*bytes));
}

// ---- keeping a file aside -------------------------------------------------

namespace {

namespace fs = std::filesystem;

fs::file_type typeOf(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

// Errors of a file system that keeps no hard links (or none of this file): the copy is written.
bool noHardLinksHere(const std::error_code& ec) {
  return ec == std::errc::cross_device_link || ec == std::errc::operation_not_permitted ||
         ec == std::errc::too_many_links || ec == std::errc::operation_not_supported ||
         ec == std::errc::function_not_supported || ec == std::errc::not_supported;
}

bool copyAsideFile(const std::string& from, const std::string& to, std::error_code& ec) {
  if (!plainFile(from)) {
    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return false;
  }
  // An existing file is never replaced.
  if (occupied(to)) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  // A hard link is the whole file at once, and takes no room: the game replaces a saved file by
  // renaming a new one over it, so the link keeps the bytes it was made of.
  fs::create_hard_link(from, to, ec);
  if (!ec || !noHardLinksHere(ec)) return !ec;
  ec.clear();
  errno = 0;
  const auto bytes = loadBytes(from);
  // Written under a temporary name, flushed and renamed into place: whole, or not there.
  if (bytes && saveBytes(*bytes, to)) return true;
  ec = std::error_code(errno ? errno : EIO, std::generic_category());
  return false;
}

bool moveAsideFile(const std::string& from, const std::string& to, std::error_code& ec) {
  // The place was found free just before; a rename within the folder keeps the file whole.
  if (occupied(to)) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

FileOp& copyOp() {
  static FileOp op = copyAsideFile;
  return op;
}

FileOp& moveOp() {
  static FileOp op = moveAsideFile;
  return op;
}

// Whether the plain files `a` and `b` hold the same bytes.
bool sameBytes(const std::string& a, const std::string& b) {
  if (!plainFile(a) || !plainFile(b)) return false;
  std::error_code ec1, ec2;
  if (fs::file_size(a, ec1) != fs::file_size(b, ec2) || ec1 || ec2) return false;
  std::ifstream ia(a, std::ios::binary), ib(b, std::ios::binary);
  char ba[1 << 14], bb[1 << 14];
  while (ia && ib) {
    ia.read(ba, sizeof ba);
    ib.read(bb, sizeof bb);
    if (ia.gcount() != ib.gcount() || !std::equal(ba, ba + ia.gcount(), bb)) return false;
  }
  return !ia.bad() && !ib.bad() && ia.eof() && ib.eof();
}

}  // namespace

bool occupied(const std::string& path) { return typeOf(path) != fs::file_type::not_found; }

bool plainFile(const std::string& path) {
  const std::string folder = extractDir(path);
  return typeOf(path) == fs::file_type::regular &&
         (folder.empty() || typeOf(folder) == fs::file_type::directory);
}

void setFileOps(FileOp copy, FileOp move) {
  copyOp() = copy ? std::move(copy) : FileOp(copyAsideFile);
  moveOp() = move ? std::move(move) : FileOp(moveAsideFile);
}

bool copyWhole(const std::string& file, const std::string& to, std::error_code& ec) {
  const bool free = !occupied(to);
  if (copyOp()(file, to, ec)) {
    if (sameBytes(file, to)) return true;
    ec = std::make_error_code(std::errc::io_error);
  }
  if (free && plainFile(to)) {
    std::error_code removed;
    fs::remove(to, removed);
  }
  return false;
}

bool moveAside(const std::string& file, const std::string& to, std::error_code& ec) {
  return moveOp()(file, to, ec);
}

std::string freeEnding(const std::vector<std::string>& files, const std::string& why) {
  for (int n = 1;; ++n) {
    const std::string ending = "." + why + (n == 1 ? std::string() : "-" + std::to_string(n));
    bool free = true;
    for (const auto& file : files) free = free && !occupied(file + ending);
    if (free) return ending;
  }
}

}  // namespace plat
