// `harbrix update` run as the user runs it: no account needed, the report printed and judged.
// The paths through the package managers are tested in process (tests/unit/commands).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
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

}  // namespace
}  // namespace harbrix::testing
