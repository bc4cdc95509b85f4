#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// Files and folders. Paths are UTF-8. Where a path does not exist with its
// exact case, a case-insensitive match of each component is used (the data
// names some files in several cases).
namespace plat {

enum class FileType { None = 0, File = 1, Folder = 2 };

FileType fileType(const std::string& path);
// Anything at the path, of any kind: a file, a folder, a FIFO, a device.
bool pathExists(const std::string& path);
bool createDir(const std::string& path, bool recurse = false);
bool deleteFile(const std::string& path);
bool deleteDir(const std::string& path, bool recurse = false);
bool renameFile(const std::string& from, const std::string& to);
bool copyFile(const std::string& from, const std::string& to);
std::vector<std::string> readDir(const std::string& path);  // names, sorted, without "." and ".."
std::string currentDir();
bool changeDir(const std::string& path);
std::string realPath(const std::string& path);    // absolute, "." and ".." resolved
std::string extractDir(const std::string& path);  // "a/b/c.txt" -> "a/b"; "c.txt" -> ""
std::string stripDir(const std::string& path);    // "a/b/c.txt" -> "c.txt"
std::string extractExt(const std::string& path);  // "c.txt" -> "txt"
std::string stripExt(const std::string& path);    // "a/c.txt" -> "a/c"
// The path as found on disk (after the case rule); the path itself when nothing matches.
std::string resolvePath(const std::string& path);

// The user's home folder: $HOME, else the password database; "" when none.
// The headless backend and tests may set it.
std::string homeDir();
void setHomeDir(const std::string& path);

// The bytes of a regular file; none for anything else (a folder, a FIFO, a device), for a file
// that cannot be read, or for one larger than `limit` bytes (which is then not read at all).
// `error`: what the system said when it could not open or read the file (EACCES for a file the
// game may not read, EIO for a disk that fails); cleared otherwise.
std::optional<std::vector<uint8_t>> loadBytes(const std::string& path, size_t limit = SIZE_MAX,
                                              std::error_code* error = nullptr);
// Atomic: written to a temporary file beside it, then renamed over it. The temporary file is
// always made new, never opened through a link or another file standing at its name, so the
// bytes land beside the target and nowhere else. The file keeps the mode
// of the one it replaces when that lets its owner read and write it; otherwise, and for a new
// file, it gets the user's normal mode (0666 under the umask).
bool saveBytes(const std::vector<uint8_t>& bytes, const std::string& path);

// Removes what a save killed half-way leaves: the temporary files of
// saveBytes ("<name>.tmp-<pid>") in `folder` and its subfolders down to
// `depth` levels, but not those of a process that is still running (another
// copy of the game saving right now). A link at such a name is removed
// itself; nothing is followed through a link. The number removed.
int removeStaleTempFiles(const std::string& folder, int depth = 2);

// Keeping a file aside: a saved file the game cannot use, or is about to write over, is copied
// beside it first under a name no earlier copy holds, so nothing of the player's is lost.
//
// Whether anything (a file, a folder, a link, even a broken one) stands at `path`.
bool occupied(const std::string& path);
// Whether `path` is a plain file, and its folder a folder, neither reached through a link.
bool plainFile(const std::string& path);
// How a file is copied and moved aside: the file system's own, unless a test puts in operations
// that fail as they do for a file the game may not read or a folder it may not change (the tests
// run where every file can be read). Null puts the file system's own back.
using FileOp =
    std::function<bool(const std::string& from, const std::string& to, std::error_code& ec)>;
void setFileOps(FileOp copy, FileOp move);
// A copy of the plain file `file` at `to`, never over anything there. It counts only once it is
// whole: made as a hard link where the file system has them, else written under a temporary name,
// flushed and renamed into place, then checked byte for byte against the file. What a copy that
// failed left at the name it found free is taken away again; false, with the reason in `ec`.
bool copyWhole(const std::string& file, const std::string& to, std::error_code& ec);
// `file` renamed to `to` within its folder, never over anything there.
bool moveAside(const std::string& file, const std::string& to, std::error_code& ec);
// The first ending ".<why>", ".<why>-2", ".<why>-3", ... that no "<file><ending>" of `files`
// holds yet: the copies of one change share it, and never replace an earlier copy.
std::string freeEnding(const std::vector<std::string>& files, const std::string& why);

// Whole-file text. A byte-order mark selects UTF-8, UTF-16LE or UTF-16BE;
// otherwise every byte is one Latin-1 character. The result is UTF-8.
// `limit` as for loadBytes.
std::optional<std::string> loadText(const std::string& path, size_t limit = SIZE_MAX,
                                    std::error_code* error = nullptr);
// One byte per character when every character is below 256, else UTF-16LE
// behind a mark. Atomic like saveBytes; false when it cannot be written.
bool saveText(const std::string& text, const std::string& path);
// The encodings themselves, for callers that hold bytes already.
std::string decodeText(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> encodeText(const std::string& text);

// A little-endian read stream over a whole file; reads past the end give zeros.
class ByteStream {
 public:
  explicit ByteStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint8_t readByte();
  uint16_t readShort();
  int32_t readInt();
  float readFloat();
  std::string readString(size_t length);  // raw bytes
  std::vector<uint8_t> readBytes(size_t length);
  size_t pos() const { return pos_; }
  void seek(size_t pos) { pos_ = pos; }
  size_t size() const { return bytes_.size(); }
  bool eof() const { return pos_ >= bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

// Accepts a "littleendian::" prefix. Null when the file cannot be read.
std::unique_ptr<ByteStream> openStream(const std::string& path);

}  // namespace plat
