// Everything above the platform layer reaches the operating system through it, and the clock,
// sleeps and environment through the context, so that tests can stand in for each of them and
// a port to another system adds files in src/platform alone. The system's own headers are kept
// out of the other layers by the include walk of SystemHeaders; the sources are read here for
// what that cannot see: the environment, the clocks and sleeps the standard library offers, the
// calls that its headers declare too, and the file system operations of std::filesystem. Its
// `path` stays free to use everywhere: a value that only computes on its text, the type in which
// the layers hand the platform the paths the user names.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/source_scan.hpp"

namespace harbrix {
namespace system_calls_test {
namespace {

namespace fs = std::filesystem;

bool is_name_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The system calls that are only ever made as `::name(`, so that a member or a function of our
// own with the same name (`MultipartBody::read`, `ranges::open`) is never taken for one.
constexpr std::array<std::string_view, 25> system_calls = {
    "open",  "read",    "write",     "close",   "poll",     "kill",  "sigaction", "stat", "lstat",
    "fstat", "unlink",  "rmdir",     "mkdir",   "rename",   "fork",  "waitpid",   "pipe", "dup2",
    "exec",  "opendir", "fdopendir", "readdir", "closedir", "dirfd", "fstatat"};

// Calls that reach the environment, the clock or a real sleep whatever they are qualified with.
constexpr std::array<std::string_view, 4> outside_reads = {"getenv(", "steady_clock::now(", "system_clock::now(",
                                                           "this_thread::sleep_for("};

// Any name of std::filesystem but `path` (its operations, iterators and statuses), and a using
// directive that would let its operations be called unqualified.
bool works_on_the_file_system(std::string_view line) {
    if (line.find("using namespace std::filesystem") != std::string_view::npos) return true;
    for (const std::string_view qualifier : {std::string_view{"filesystem::"}, std::string_view{"fs::"}}) {
        for (auto at = line.find(qualifier); at != std::string_view::npos; at = line.find(qualifier, at + 1)) {
            if (at > 0 && is_name_character(line[at - 1])) continue;
            std::size_t end = at + qualifier.size();
            while (end < line.size() && is_name_character(line[end])) ++end;
            if (line.substr(at + qualifier.size(), end - at - qualifier.size()) != "path") return true;
        }
    }
    return false;
}

bool calls_the_system_at(std::string_view line, std::size_t colons) {
    if (colons > 0 && (is_name_character(line[colons - 1]) || line[colons - 1] == ':')) return false;
    std::size_t end = colons + 2;
    while (end < line.size() && is_name_character(line[end])) ++end;
    const std::string_view name = line.substr(colons + 2, end - colons - 2);
    while (end < line.size() && line[end] == ' ') ++end;
    if (end >= line.size() || line[end] != '(') return false;
    for (const std::string_view call : system_calls) {
        // Every exec variant: execve, execvp, fexecve's relatives.
        if (name == call || (call == "exec" && name.starts_with(call))) return true;
    }
    return false;
}

bool reads_the_outside(std::string_view line) {
    for (const std::string_view read : outside_reads) {
        for (auto at = line.find(read); at != std::string_view::npos; at = line.find(read, at + 1)) {
            // secure_getenv counts; a name that merely ends the same way (our_getenv) does not.
            if (read != "getenv(" || at == 0 || !is_name_character(line[at - 1]) ||
                line.substr(0, at).ends_with("secure_")) {
                return true;
            }
        }
    }
    return false;
}

// "file:line: text" for each direct call; whole-line comments are passed over.
std::vector<std::string> direct_system_calls(const fs::path& file, const std::string& source) {
    std::vector<std::string> found;
    std::istringstream lines(source);
    std::size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        bool call = works_on_the_file_system(line);
        if (line.find('(') != std::string::npos) call = call || reads_the_outside(line);
        for (auto at = line.find("::"); !call && at != std::string::npos; at = line.find("::", at + 2)) {
            call = calls_the_system_at(line, at);
        }
        if (call) found.push_back(file.string() + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(SystemCalls, OnlyThePlatformModuleCallsTheOperatingSystem) {
    // The scan itself first, on each kind of call and on look-alikes that are not one.
    const struct {
        const char* source;
        bool found;
    } cases[] = {
        {"if (::kill(pid, SIGTERM) != 0) return;", true},
        {"const auto got = ::read(fd, buffer, sizeof buffer);", true},
        {"pollfd watch{fd, POLLIN, 0}; ::poll (&watch, 1, 100);", true},
        {"if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {", true},
        {"::execvp(argv[0], argv.data());", true},
        {"while (const dirent* entry = ::readdir(listing)) {", true},
        {"DIR* listing = ::opendir(folder.c_str());", true},
        {"if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;", true},
        {"if (const char* seam = std::getenv(\"NAME\")) return seam;", true},
        {"const char* home = secure_getenv(\"HOME\");", true},
        {"auto left = give_up - std::chrono::steady_clock::now();", true},
        {"const auto now = system_clock::now();", true},
        {"std::this_thread::sleep_for(std::chrono::milliseconds(5));", true},
        {"std::optional<std::size_t> MultipartBody::read(char* buffer, std::size_t size) {", false},
        {"platform::remove_file(path);", false},
        {"file.read(buffer, size); stream.write(text);", false},
        {"context.clock.steady_now(); context.clock.sleep_for(step);", false},
        {"// ::kill(pid, SIGKILL) would reach our own group", false},
        {"auto value = context.env.get(\"HOME\"); std::string our_getenv(const char*);", false},
        {"using Poll = int (*)(pollfd*, nfds_t, int); Poll call = ::poll;", false},
        {"if (fs::is_directory(fs::symlink_status(fresh, ignored))) fs::remove_all(fresh, ignored);", true},
        {"std::filesystem::path executable = std::filesystem::read_symlink(\"/proc/self/exe\", error);", true},
        {"for (const auto& entry : std::filesystem::directory_iterator{folder}) {", true},
        {"using namespace std::filesystem;", true},
        {"const auto engine_path = (fs::path{cache_folder} / \"rclone\").string();", false},
        {"Result<std::filesystem::path> locate_running_copy(const platform::Context& context);", false},
        {"namespace fs = std::filesystem; namespace xfs::detail {}", false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(direct_system_calls("case.cpp", c.source).empty(), !c.found) << c.source;
    }

    // Files above the platform layer that may call the system themselves, and why. None today:
    // a test seam reads its variable through the platform's environment too.
    const std::map<fs::path, std::string> allowed = {};
    const std::vector<std::string> found = testing::scan_sources(
        [&](const fs::path& relative) { return *relative.begin() == "platform" || allowed.contains(relative); },
        direct_system_calls);
    EXPECT_TRUE(found.empty()) << "make these calls through src/platform or the context:\n"
                               << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace system_calls_test
}  // namespace harbrix
