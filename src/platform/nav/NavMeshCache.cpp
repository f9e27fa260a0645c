#include "platform/nav/NavMeshCache.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace fl {
namespace {

// "FLNAVM" and a format number: a change of the layout below, or of
// what the key covers, changes the number so old files are passed over.
constexpr char kMagic[8] = {'F', 'L', 'N', 'A', 'V', 'M', '0', '2'};
// Larger than any level of the game; a header claiming more is damaged.
constexpr std::uint64_t kMostBytes = 64u << 20;

struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t check; // of the tile data: Detour trusts what it is given
};

// 64-bit FNV-1a of the tile data.
std::uint64_t checkOf(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// A partial file this old is a write that never finished (the game was
// killed in the middle of it); a younger one may be another copy of the
// game writing right now.
constexpr auto kAbandoned = std::chrono::minutes(1);

void removeAbandonedWrites(const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".part" || !it->is_regular_file(ec)) continue;
        const auto written = fs::last_write_time(p, ec);
        if (!ec && now - written > kAbandoned) fs::remove(p, ec);
    }
}

std::string fileName(std::uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return name;
}

} // namespace

std::string NavMeshCache::pathOf(std::uint64_t key) const {
    return (std::filesystem::path(directory_) / fileName(key)).string();
}

bool NavMeshCache::load(std::uint64_t key, std::vector<unsigned char>& data) const {
    if (!shipped_.empty() && loadFile((std::filesystem::path(shipped_) / fileName(key)).string(), key, data))
        return true;
    return loadFile(pathOf(key), key, data);
}

bool NavMeshCache::loadFile(const std::string& path, std::uint64_t key, std::vector<unsigned char>& data) {
    data.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.size == 0 || h.size > kMostBytes)
        return false;
    data.resize(static_cast<std::size_t>(h.size));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(h.size)) ||
        in.peek() != std::char_traits<char>::eof() || checkOf(data.data(), data.size()) != h.check) {
        data.clear();
        return false;
    }
    return true;
}

bool NavMeshCache::store(std::uint64_t key, const unsigned char* data, std::size_t size, std::string& error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) {
        error = directory_ + ": " + ec.message();
        return false;
    }
    removeAbandonedWrites(directory_);
    const std::string path = pathOf(key);
    // A name of its own, so two copies of the game writing the same mesh
    // at once do not write into one file.
    const std::string partial = path + "." + std::to_string(std::random_device{}()) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.key = key;
        h.size = size;
        h.check = checkOf(data, size);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            error = partial + ": cannot write";
            fs::remove(partial, ec);
            return false;
        }
    }
    fs::rename(partial, path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

} // namespace fl
