#pragma once
// Which copy engine this build trusts: the publisher's download location and, per system, the
// SHA-256 digests of the archive and of the program in it. They are settings of the build (a
// release names them when it is configured); a build without them cannot run any engine, and
// nothing at run time can add or change a digest.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix {

namespace platform {
class Environment;
}

inline constexpr std::string_view copy_engine_version = "1.75.2";

struct CopyEngineArchive {
    std::string_view os;
    std::string_view processor;
    std::string_view suffix;
    std::string archive_sha256;
    std::string program_sha256;
};

struct CopyEnginePins {
    // The https location of the pinned version's files, ending in "/v1.75.2".
    std::string download_base;
    // The rows that carry digests, in lookup order.
    std::vector<CopyEngineArchive> archives;
};

// The pins of this build; nothing when the build names no download location or no digest.
// The test build alone may take them from HARBRIX_TEST_COPY_ENGINE_PINS in `env` instead.
std::optional<CopyEnginePins> copy_engine_pins(const platform::Environment& env);

// The words of the system this program was built for.
std::string_view build_os_word();
std::string_view build_processor_word();

}  // namespace harbrix
