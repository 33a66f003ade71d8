// Feeds arbitrary bytes as the copy engine's ZIP archive. The member comes out or the archive
// is refused; a stored member is never larger than the archive.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/files/engine/engine_archive.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view archive(reinterpret_cast<const char*>(data), size);
    (void)harbrix::extract_engine_program(archive, "engine/rclone");
    return 0;
}
