// Text reaches the program's output streams only through write_text, which strips control
// characters on a terminal: a handler that wrote to a stream itself would let a name from the
// API drive the user's terminal. The sources are read to find any such write.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/source_scan.hpp"

namespace harbrix {
namespace {

namespace fs = std::filesystem;

// "file:line: text" for each `.write(` on an output stream: a name bound to an OutputStream
// reference (a parameter, a local, a capture of the context's streams) or a member out or err.
std::vector<std::string> direct_stream_writes(const fs::path& file, const std::string& source) {
    static const std::regex bound(R"(OutputStream\s*&\s*(\w+)|&\s*(\w+)\s*=[^;,\]]*\.(?:out|err)\b)");
    static const std::regex write(R"((\.)?\b(\w+)\s*\.\s*write\s*\()");
    std::vector<std::string> found;
    if (source.find("write") == std::string::npos) return found;
    std::vector<std::string> lines;
    std::istringstream split(source);
    for (std::string line; std::getline(split, line);) lines.push_back(std::move(line));
    std::set<std::string> streams;
    // std::regex is slow: only lines that could match are searched.
    for (const std::string& line : lines) {
        if (line.find('&') == std::string::npos) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), bound), end; it != end; ++it) {
            streams.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
        }
    }
    for (std::size_t number = 1; number <= lines.size(); ++number) {
        const std::string& line = lines[number - 1];
        if (line.find("write") == std::string::npos) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), write), end; it != end; ++it) {
            const std::string name = (*it)[2].str();
            const bool member_stream = (*it)[1].matched && (name == "out" || name == "err");
            if (member_stream || streams.contains(name)) {
                found.push_back(file.string() + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    return found;
}

TEST(StreamWrites, OnlyTheOutputAndPlatformModulesWriteToAStreamDirectly) {
    // The scan itself first, on each way of reaching a stream and on writes that are not to one.
    const struct {
        const char* source;
        bool found;
    } cases[] = {
        {"context.err.write(text);", true},
        {"follow.context.out.write(text);", true},
        {"void f(platform::OutputStream& sink) { sink.write(text); }", true},
        {"[&err = context.err] { err.write(text); }", true},
        {"auto& stream = globals.json ? context.err : context.out;\nstream.write(text);", true},
        {"write_text(context.err, text);", false},
        {"if (auto problem = file.write(bytes)) return problem;", false},
        {"std::ofstream out(path);\nout.write(bytes, size);", false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(direct_stream_writes("case.cpp", c.source).empty(), !c.found) << c.source;
    }

    const std::set<fs::path> allowed = {"output", "platform"};
    const std::vector<std::string> found = testing::scan_sources(
        [&](const fs::path& relative) { return allowed.contains(*relative.begin()); }, direct_stream_writes);
    EXPECT_TRUE(found.empty()) << "write these through write_text:\n" << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace harbrix
