#pragma once
// Which file a path or a descriptor names, and the permission bits a file is made with: small
// enough for every header that speaks of files this program makes.

#include <cstdint>

namespace harbrix::platform {

// The permission bits a new file or folder is made with (0600, 0700, 0666).
using FileMode = std::uint32_t;

// Which file an open descriptor or a path names, so that a file can be told from one put in
// its place.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

}  // namespace harbrix::platform
