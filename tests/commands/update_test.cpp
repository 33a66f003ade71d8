// `harbrix update` run as the user runs it: no account needed, the report printed and judged.
// The paths through the package managers are tested in process (tests/unit/commands).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace update_test {
namespace {

namespace fs = std::filesystem;

fs::path make_entry(const TempDir& dir, const std::string& relative) {
    const fs::path path = dir.path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "";
    return path;
}

TEST(Update, ANewerReleaseForAnNpxCopyLeavesTwoJsonDocuments) {
    TempDir dir;
    FakeApi registry;
    registry.expect("GET", "/@velmora%2Fharbrix/latest")
        .respond_json(200, R"({"version":"1.0.889"})");
    const fs::path entry =
        make_entry(dir, "npm/_npx/9c1/node_modules/@velmora/harbrix/bin/harbrix");
    auto run = run_harbrix({"--json", "update"},
                           {.env = {{"HARBRIX_ENTRY", entry.string()},
                                    {"HARBRIX_TEST_UPDATE_REGISTRY", registry.base_url()}}});
    EXPECT_EQ(run.out,
              "{\n  \"current\": \"1.0.888\",\n  \"latest\": \"1.0.889\",\n  \"upToDate\": false,\n"
              "  \"target\": \"@velmora/harbrix\",\n  \"installMethod\": \"npx\",\n  \"scope\": "
              "\"global\",\n"
              "  \"command\": null,\n  \"action\": \"check\",\n  \"from\": null,\n  "
              "\"interrupted\": false\n}\n"
              "{\n  \"status\": 0,\n  \"message\": \"A newer release is available: run `harbrix "
              "update`.\",\n"
              "  \"errors\": {},\n  \"requestId\": null\n}\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
}

TEST(Update, ASourceCheckoutIsNotUpdatedAndTheRegistryIsNotAsked) {
    TempDir dir;
    std::ofstream(dir.path() / "package.json")
        << R"({"name": "@velmora/harbrix", "private": true})";
    const fs::path entry = make_entry(dir, "build/release/harbrix");
    auto run = run_harbrix({"update", "--check"},
                           {.env = {{"HARBRIX_ENTRY", entry.string()},
                                    {"HARBRIX_TEST_UPDATE_REGISTRY", "http://127.0.0.1:1"}}});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "harbrix: This copy runs from a source checkout, so there is no installed package to "
              "update.\n\n"
              "Run this by hand: npm i -g @velmora/harbrix@latest\n");
    EXPECT_EQ(run.status, 2);
}

// An npm stub in `folder` that logs "<its folder> npm <arguments>" to `log`, and any of our own
// variables it was given, and answers where an npm tree under `root` keeps its global packages.
void write_npm_stub(const fs::path& folder, const fs::path& log, const fs::path& root) {
    const fs::path stub = folder / "npm";
    write_file(stub, "#!/bin/sh\necho \"$(pwd) npm $*\" >> '" + log.string() + "'\n" +
                         "env | grep '^HARBRIX_' >> '" + log.string() + "'\n" +
                         "case \"$*\" in\n'root -g') echo '" +
                         (root / "global/lib/node_modules").string() +
                         "' ;;\n'prefix -g') echo /nowhere ;;\nesac\nexit 0\n");
    fs::permissions(stub, fs::perms::owner_all);
}

// The package manager's queries and its install run in the home folder (or "/"), never in the
// folder the command was started from, whose settings files would steer them; and none of the
// program's own variables reaches them, not even an API URL that holds a password.
TEST(Update, ThePackageManagerRunsInAFixedFolderWithoutOurVariables) {
    TempDir dir;
    const fs::path checkout = dir.path() / "checkout";
    const fs::path home = dir.path() / "home";
    fs::create_directories(checkout);
    fs::create_directories(home);
    const fs::path log = dir.path() / "calls.log";
    write_npm_stub(dir.path() / "bin", log, dir.path());
    const fs::path entry = make_entry(dir, "global/lib/node_modules/@velmora/harbrix/bin/harbrix");
    const struct {
        std::string home;
        std::string folder;
    } cases[] = {
        {home.string(), home.string()},
        {"", "/"},
        {"home", "/"},
        {(dir.path() / "missing").string(), "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        fs::remove(log);
        FakeApi registry;
        registry.expect("GET", "/@velmora%2Fharbrix/latest").respond_json(200, R"({"version":"1.1.0"})");
        auto run = run_harbrix(
            {"update"},
            {.env = {{"PATH", (dir.path() / "bin").string() + ":/usr/bin:/bin"},
                     {"HOME", c.home},
                     {"HARBRIX_ENTRY", entry.string()},
                     {"HARBRIX_API_URL", "https://ops:S3cretPass@api.example.com/api/v1"},
                     {"HARBRIX_TEST_UPDATE_REGISTRY", registry.base_url()}},
             .working_directory = checkout.string()});
        EXPECT_EQ(read_file(log), c.folder + " npm root -g\n" + c.folder +
                                      " npm i -g @velmora/harbrix@latest\n" + c.folder +
                                      " npm prefix -g\n");
        EXPECT_NE(run.err.find("The version did not move: still 1.0.888."), std::string::npos) << run.err;
        registry.verify();
    }
}

// A stub in the checkout, reached through a relative entry of PATH, is never run: npm is then
// missing, and the copy cannot be placed. The one absolute entry holds nothing, so that no npm
// of the machine's answers either.
TEST(Update, APackageManagerInARelativeEntryOfThePathIsNotRun) {
    TempDir dir;
    const fs::path checkout = dir.path() / "checkout";
    const fs::path log = dir.path() / "calls.log";
    write_npm_stub(checkout / "rel", log, dir.path());
    write_npm_stub(checkout, log, dir.path());
    const fs::path entry = make_entry(dir, "global/lib/node_modules/@velmora/harbrix/bin/harbrix");
    const std::string empty = (dir.path() / "empty").string();
    fs::create_directories(empty);
    for (const std::string& path : {"rel:" + empty, ":" + empty, ".:" + empty, empty + ":./rel"}) {
        SCOPED_TRACE(path);
        auto run = run_harbrix({"update", "--check"},
                               {.env = {{"PATH", path},
                                        {"HARBRIX_ENTRY", entry.string()},
                                        {"HARBRIX_TEST_UPDATE_REGISTRY", "http://127.0.0.1:1"}},
                                .working_directory = checkout.string()});
        EXPECT_EQ(read_file(log), "");
        EXPECT_NE(run.err.find("npm did not say where its global packages are"), std::string::npos) << run.err;
        EXPECT_EQ(run.status, 2);
    }
}

}  // namespace
}  // namespace update_test
}  // namespace harbrix::testing
