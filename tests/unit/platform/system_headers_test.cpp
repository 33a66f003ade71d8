// Only the platform layer's own sources read the operating system's headers, so that a port to
// another system adds files in src/platform alone and a call the platform does not offer fails
// to compile anywhere else. The platform's headers are declarations in the language's own
// types: another layer that includes one reaches no system header through it. The include graph
// of every other source is walked to find any way to one.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_harbrix.hpp"
#include "support/source_scan.hpp"
#include "support/test_files.hpp"

namespace harbrix {
namespace system_headers_test {
namespace {

namespace fs = std::filesystem;

// The operating system's interface, as distinct from the C and C++ standard libraries and the
// libraries the program is built with.
bool is_system_header(const std::string& name) {
    static constexpr std::array<std::string_view, 7> folders = {"sys/",   "arpa/", "netinet/", "net/",
                                                                "linux/", "asm/",  "bits/"};
    static constexpr std::array<std::string_view, 23> names = {
        "unistd.h", "fcntl.h",   "dlfcn.h",   "poll.h",  "signal.h", "csignal",  "termios.h", "spawn.h",
        "pwd.h",    "grp.h",     "dirent.h",  "netdb.h", "ifaddrs.h", "pthread.h", "sched.h",  "semaphore.h",
        "syslog.h", "utime.h",   "libgen.h",  "glob.h",  "fnmatch.h", "wordexp.h", "strings.h"};
    for (const std::string_view folder : folders) {
        if (name.starts_with(folder)) return true;
    }
    for (const std::string_view header : names) {
        if (name == header) return true;
    }
    return false;
}

TEST(SystemHeaders, TheWalkFindsEveryWayToTheSystem) {
    const struct {
        const char* name;
        bool system;
    } names[] = {
        {"unistd.h", true},     {"sys/stat.h", true},  {"arpa/inet.h", true},   {"netinet/in.h", true},
        {"dlfcn.h", true},      {"csignal", true},     {"termios.h", true},     {"cerrno", false},
        {"cstdio", false},      {"string.h", false},   {"filesystem", false},   {"curl/curl.h", false},
        {"unicode/uchar.h", false}, {"fmt/format.h", false}, {"platform/fd.hpp", false},
    };
    for (const auto& c : names) EXPECT_EQ(is_system_header(c.name), c.system) << c.name;

    testing::TempDir root;
    using testing::write_file;
    write_file(root.path() / "platform/fd.hpp", "#pragma once\n#include <unistd.h>\n");
    write_file(root.path() / "platform/clean.hpp", "#pragma once\n#include <string>\n");
    write_file(root.path() / "platform/clean.cpp", "#include \"platform/clean.hpp\"\n#include <fcntl.h>\n");
    write_file(root.path() / "commands/leak.cpp", "#include <cerrno>\n#include \"platform/fd.hpp\"\n");
    write_file(root.path() / "commands/direct.cpp", "#include <vector>\n#include <sys/stat.h>\n");
    write_file(root.path() / "commands/clean.cpp", "#include \"platform/clean.hpp\"\n#include <curl/curl.h>\n");
    const struct {
        const char* file;
        std::optional<std::string> chain;
    } cases[] = {
        {"commands/leak.cpp", "platform/fd.hpp -> unistd.h"},
        {"commands/direct.cpp", "sys/stat.h"},
        {"commands/clean.cpp", std::nullopt},
        {"platform/clean.cpp", "fcntl.h"},
    };
    testing::IncludeWalk reach(root.path(), is_system_header);
    for (const auto& c : cases) EXPECT_EQ(reach.chain(root.path() / c.file), c.chain) << c.file;
}

TEST(SystemHeaders, OnlyThePlatformsOwnSourcesIncludeThem) {
    const fs::path sources = testing::program_sources();
    testing::IncludeWalk reach(sources, is_system_header);
    const std::vector<std::string> found = testing::scan_sources(
        [](const fs::path& relative) { return *relative.begin() == "platform" && relative.extension() == ".cpp"; },
        [&](const fs::path& relative, const std::string&) {
            std::vector<std::string> chain;
            if (auto to = reach.chain(sources / relative)) chain.push_back(relative.string() + " -> " + *to);
            return chain;
        });
    EXPECT_TRUE(found.empty()) << "reach the system through a function of src/platform declared in its own types:\n"
                               << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace system_headers_test
}  // namespace harbrix
