// The command tree names the handler each leaf runs, so it includes handler headers; it builds
// with the light precompiled header and must not parse the JSON library. A handler header that
// declared a record-typed helper would pull nlohmann into every tree file that includes it, so
// the include graph of the tree's sources is walked to find any such path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix {
namespace {

namespace fs = std::filesystem;

// Follows the quoted and bracketed includes that resolve under the include root (or beside the
// including file) and reports, per file, the first chain of includes that reaches the JSON
// library. Standard and other library headers end the walk.
class JsonReach {
public:
    explicit JsonReach(fs::path root) : root_(std::move(root)) {}

    // "a.hpp -> b.hpp -> nlohmann/json.hpp", or nothing when the file stays clear of it.
    std::optional<std::string> chain(const fs::path& file) {
        const fs::path key = fs::weakly_canonical(file);
        if (auto known = memo_.find(key); known != memo_.end()) return known->second;
        // A file already on the current path adds nothing new here; but a file that found
        // nothing only because the walk was cut there may still reach the library through it,
        // so that answer is not kept.
        if (!walking_.insert(key).second) {
            ++cuts_;
            return std::nullopt;
        }
        const int cuts_before = cuts_;
        std::optional<std::string> found;
        for (const std::string& name : includes(key)) {
            if (name.starts_with("nlohmann/")) {
                found = name;
                break;
            }
            const std::optional<fs::path> next = resolve(name, key);
            if (!next) continue;
            if (std::optional<std::string> rest = chain(*next)) {
                found = name + " -> " + *rest;
                break;
            }
        }
        walking_.erase(key);
        if (found || cuts_ == cuts_before) memo_[key] = found;
        return found;
    }

private:
    static std::vector<std::string> includes(const fs::path& file) {
        static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
        std::ifstream in(file);
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (line.find("include") != std::string::npos && std::regex_search(line, match, include)) {
                names.push_back(match[1].str());
            }
        }
        return names;
    }

    std::optional<fs::path> resolve(const std::string& name, const fs::path& from) const {
        for (const fs::path& base : {from.parent_path(), root_}) {
            if (fs::is_regular_file(base / name)) return base / name;
        }
        return std::nullopt;
    }

    fs::path root_;
    std::map<fs::path, std::optional<std::string>> memo_;
    std::set<fs::path> walking_;
    int cuts_ = 0;
};

void write_file(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(TreeIncludes, TheWalkFindsEveryWayToTheJsonLibrary) {
    testing::TempDir root;
    write_file(root.path() / "model/record.hpp", "#pragma once\n#include <nlohmann/json.hpp>\n");
    write_file(root.path() / "commands/handler.hpp", "#include <string>\n#include \"model/record.hpp\"\n");
    write_file(root.path() / "commands/beside.hpp", "#include \"handler.hpp\"\n");
    write_file(root.path() / "commands/clean.hpp", "#include <vector>\n#include \"core/result.hpp\"\n");
    write_file(root.path() / "core/result.hpp", "#include <variant>\n");
    write_file(root.path() / "loop/a.hpp", "#include \"loop/b.hpp\"\n");
    write_file(root.path() / "loop/b.hpp", "#include \"loop/a.hpp\"\n#include \"model/record.hpp\"\n");
    write_file(root.path() / "loop/c.hpp", "#include \"loop/d.hpp\"\n#include \"model/record.hpp\"\n");
    write_file(root.path() / "loop/d.hpp", "#include \"loop/c.hpp\"\n");
    write_file(root.path() / "spaced.hpp", "  #  include   <nlohmann/json_fwd.hpp>\n");
    write_file(root.path() / "mentioned.hpp", "// no #include of nlohmann/json.hpp here\n");

    const struct {
        const char* file;
        std::optional<std::string> chain;
    } cases[] = {
        {"model/record.hpp", "nlohmann/json.hpp"},
        {"commands/handler.hpp", "model/record.hpp -> nlohmann/json.hpp"},
        {"commands/beside.hpp", "handler.hpp -> model/record.hpp -> nlohmann/json.hpp"},
        {"commands/clean.hpp", std::nullopt},
        {"loop/a.hpp", "loop/b.hpp -> model/record.hpp -> nlohmann/json.hpp"},
        // d is first reached from c while c is still being walked; asked after, it still finds
        // the way through c.
        {"loop/c.hpp", "model/record.hpp -> nlohmann/json.hpp"},
        {"loop/d.hpp", "loop/c.hpp -> model/record.hpp -> nlohmann/json.hpp"},
        {"spaced.hpp", "nlohmann/json_fwd.hpp"},
        {"mentioned.hpp", std::nullopt},
    };
    JsonReach reach(root.path());
    for (const auto& c : cases) {
        EXPECT_EQ(reach.chain(root.path() / c.file), c.chain) << c.file;
    }
}

TEST(TreeIncludes, NoFileOfTheCommandTreeReachesTheJsonLibrary) {
    const fs::path sources = fs::weakly_canonical(testing::tests_source_dir() / ".." / "src");
    const fs::path tree = sources / "cli" / "tree";
    ASSERT_TRUE(fs::is_directory(tree)) << tree;
    JsonReach reach(sources);
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(tree)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".cpp" && file.extension() != ".hpp") continue;
        if (std::optional<std::string> chain = reach.chain(file)) {
            found.push_back(fs::relative(file, sources).string() + " -> " + *chain);
        }
    }
    EXPECT_TRUE(found.empty()) << "move the record-typed declarations out of these handler headers:\n"
                               << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace harbrix
