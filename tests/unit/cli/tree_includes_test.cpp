// The command tree names the handler each leaf runs, so it includes handler headers; it builds
// with the light precompiled header and must not parse the JSON library. A handler header that
// declared a record-typed helper would pull nlohmann into every tree file that includes it, so
// the include graph of the tree's sources is walked to find any such path.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/run_harbrix.hpp"
#include "support/source_scan.hpp"
#include "support/test_files.hpp"

namespace harbrix {
namespace tree_includes_test {
namespace {

namespace fs = std::filesystem;

bool is_json_library(const std::string& name) { return name.starts_with("nlohmann/"); }

using testing::write_file;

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
    testing::IncludeWalk reach(root.path(), is_json_library);
    for (const auto& c : cases) {
        EXPECT_EQ(reach.chain(root.path() / c.file), c.chain) << c.file;
    }
}

TEST(TreeIncludes, NoFileOfTheCommandTreeReachesTheJsonLibrary) {
    const fs::path sources = testing::program_sources();
    const fs::path tree = sources / "cli" / "tree";
    ASSERT_TRUE(fs::is_directory(tree)) << tree;
    testing::IncludeWalk reach(sources, is_json_library);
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
}  // namespace tree_includes_test
}  // namespace harbrix
