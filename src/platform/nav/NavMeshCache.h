#pragma once
// Built navigation meshes kept in files, so that a level whose geometry has
// not changed loads its mesh in a few milliseconds instead of building it
// again (a 200 m level takes a few hundred). Each file holds the Detour tile
// data of one mesh under the hash of everything the build read: the
// triangles of the level boxes, their areas and the build settings, with a
// checksum of the data. A file that does not match its name or its
// checksum, is cut short or is of another format is ignored and replaced
// by the next build.
#include <cstdint>
#include <string>
#include <vector>

namespace fl {

class NavMeshCache {
public:
    // Files go into `directory`, which is made when the first one is written.
    // `shipped`, when given, is a folder of meshes made with the game and
    // only read: a mesh found there is read before the written ones.
    explicit NavMeshCache(std::string directory, std::string shipped = {})
        : directory_(std::move(directory)), shipped_(std::move(shipped)) {}

    const std::string& directory() const { return directory_; }
    // The file that holds the mesh of `key`.
    std::string pathOf(std::uint64_t key) const;

    // The tile data stored under `key` (in the shipped folder or the
    // written one); false when there is none or it is damaged.
    bool load(std::uint64_t key, std::vector<unsigned char>& data) const;
    // Writes through a temporary file renamed into place, so a reader never
    // sees half a file; partial files left by a write that was killed
    // (older than a minute) are removed first. False (with a reason in `error`) when it cannot write.
    bool store(std::uint64_t key, const unsigned char* data, std::size_t size, std::string& error) const;

private:
    static bool loadFile(const std::string& path, std::uint64_t key, std::vector<unsigned char>& data);

    std::string directory_;
    std::string shipped_;
};

} // namespace fl
