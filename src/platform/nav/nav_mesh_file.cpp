/*
 * Saves and loads a built mesh as one file: magic, format, build hash, key, grid, then each tile
 * after its size, and at the end a checksum of all that. Writing assembles the file in memory and
 * swaps it into place through a temporary name. Reading tests the checksum first, then identity,
 * then each tile, and a file that fails a test counts as a miss. Numbers are copied in the
 * machine's own byte layout, so the writer and the parser must list the same fields in the same
 * order.
 */
#include "platform/nav/nav_mesh_file.hpp"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/base/log.hpp"

namespace reef {

namespace {

constexpr char kMagic[8] = {'R', 'E', 'E', 'F', 'N', 'A', 'V', 'M'};
// Raise this when the layout changes, so that older files are turned down instead of misread.
constexpr uint32_t kFormat = 1;
constexpr uintmax_t kMaxFileBytes = uintmax_t{512} << 20;

uint64_t checksum(const unsigned char* p, size_t n) {
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

class Writer {
 public:
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    buf.insert(buf.end(), b, b + n);
  }
  std::vector<unsigned char> buf;
};

// Bounds-checked reads; once a read runs past the end every later read fails too.
class Reader {
 public:
  // Keeps a reference, so the buffer must outlive the reader; the end position lets the caller
  // shut out the trailing checksum.
  explicit Reader(const std::vector<unsigned char>& b, size_t end) : buf_(b), end_(end) {}
  template <class T>
  bool value(T& v) {
    return bytes(&v, sizeof v);
  }
  bool bytes(void* p, size_t n) {
    // Comparing with what is left, instead of adding to the position, cannot overflow, because the
    // position stays at or below the end.
    if (!ok_ || n > end_ - pos_) return ok_ = false;
    std::memcpy(p, buf_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  size_t left() const { return end_ - pos_; }

 private:
  const std::vector<unsigned char>& buf_;
  size_t end_, pos_ = 0;
  bool ok_ = true;
};

// Makes a file name part from a key: "maps/cave 2" becomes "maps_cave_2". Different keys can end
// up the same, so the file also stores the full key.
std::string clean_name(const std::string& key) {
  std::string out;
  for (char c : key.substr(0, 48)) {
    bool keep =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += keep ? c : '_';
  }
  return out.empty() ? "mesh" : out;
}

std::string parse(const std::vector<unsigned char>& buf, const std::string& key, uint64_t hash,
                  NavMeshData& out) {
  if (buf.size() < sizeof(kMagic) + sizeof(uint64_t)) return "too short";
  const size_t body = buf.size() - sizeof(uint64_t);
  uint64_t stored_sum;
  std::memcpy(&stored_sum, buf.data() + body, sizeof stored_sum);
  if (stored_sum != checksum(buf.data(), body)) return "checksum mismatch";

  Reader r(buf, body);
  char magic[8];
  uint32_t format = 0, key_len = 0, tile_count = 0;
  uint64_t stored_hash = 0;
  if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
    return "not a nav mesh file";
  if (!r.value(format) || format != kFormat) return "written by another version";
  // The length is tested against the bytes left before it sizes the string, so a bad value cannot
  // cause a huge allocation.
  if (!r.value(stored_hash) || !r.value(key_len) || key_len > r.left()) return "truncated header";
  std::string stored_key(key_len, '\0');
  r.bytes(stored_key.data(), key_len);
  if (stored_hash != hash || stored_key != key) return "belongs to another build";
  // Each tile takes at least 4 bytes for its size, so a count above the bytes left cannot be true.
  if (!r.value(out.grid) || !r.value(tile_count) || tile_count > r.left()) return "truncated header";
  for (uint32_t i = 0; i < tile_count; ++i) {
    uint32_t size = 0;
    if (!r.value(size) || size > r.left()) return "truncated tile";
    std::vector<unsigned char> blob(size);
    r.bytes(blob.data(), size);
    if (std::string p = nav_tile_problem(blob, out.grid); !p.empty()) return p;
    out.tiles.push_back(std::move(blob));
  }
  if (r.left() != 0) return "trailing bytes";
  return {};
}

}  // namespace

std::filesystem::path nav_mesh_file_path(const std::filesystem::path& dir, const std::string& key,
                                         uint64_t hash) {
  return dir / fmt::format("{}-{:016x}.navmesh", clean_name(key), hash);
}

bool nav_mesh_file_write(const std::filesystem::path& path, const std::string& key, uint64_t hash,
                         const NavMeshData& data, Log& log) {
  Writer w;
  w.bytes(kMagic, sizeof kMagic);
  w.value(kFormat);
  w.value(hash);
  w.value(static_cast<uint32_t>(key.size()));
  w.bytes(key.data(), key.size());
  w.value(data.grid);
  w.value(static_cast<uint32_t>(data.tiles.size()));
  for (const auto& blob : data.tiles) {
    w.value(static_cast<uint32_t>(blob.size()));
    w.bytes(blob.data(), blob.size());
  }
  // The sum is taken before its own bytes are appended, which is the range the parser checks.
  w.value(checksum(w.buf.data(), w.buf.size()));

  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename, which Windows would refuse on an open
    // file.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(w.buf.data()), static_cast<std::streamsize>(w.buf.size()));
    // This one test also catches a failed open or write, since the stream keeps its error state.
    if (!f.flush()) {
      log.warn("nav mesh '{}': cannot write cache file {}", key, temp.string());
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    log.warn("nav mesh '{}': cannot write cache file {}: {}", key, path.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<NavMeshData> nav_mesh_file_read(const std::filesystem::path& path, const std::string& key,
                                              uint64_t hash, Log& log) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // A file that is not there is an ordinary miss, so nothing is logged.
  if (ec) return std::nullopt;
  if (size > kMaxFileBytes) {
    log.warn("nav mesh '{}': ignoring cache file {}: {} bytes is too large", key, path.string(), size);
    return std::nullopt;
  }
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> buf(static_cast<size_t>(size));
  if (!f.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(buf.size()))) {
    log.warn("nav mesh '{}': cannot read cache file {}", key, path.string());
    return std::nullopt;
  }
  NavMeshData data;
  if (std::string why = parse(buf, key, hash, data); !why.empty()) {
    log.warn("nav mesh '{}': ignoring cache file {}: {}", key, path.string(), why);
    return std::nullopt;
  }
  return data;
}

}  // namespace reef
