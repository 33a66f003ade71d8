#pragma once
// What the access command tests share: the environment read every access write makes, and the
// write answers.

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing::access_fixtures {

// The environment as the API reports it, with its declared generation set to `generation`.
inline std::string environment_answer(std::int64_t generation = 12) {
    std::ifstream in(tests_source_dir() / "unit/model/golden/hosting_environment_answer.json");
    std::ostringstream text;
    text << in.rdbuf();
    auto environment = nlohmann::ordered_json::parse(text.str());
    environment["desiredGeneration"] = generation;
    return environment.dump();
}

// The environment read of a write; `times` for a test that runs the write more than once.
inline void expect_environment_read(FakeApi& api, std::int64_t generation = 12, int times = 1) {
    api.expect("GET", kEnvironment).times(times).respond_json(200, environment_answer(generation));
}

inline const std::string kStatus =
    R"({"appliedGeneration":11,"explanation":null,"generation":12,"message":"Applying.","observedAt":null,)"
    R"("status":"reconciling"})";
inline const std::string kMutation =
    R"({"desiredGeneration":12,"passwordAuthEnabled":true,"revision":3,"sftpOnly":false,"status":)" + kStatus + "}";
inline const std::string kKey =
    R"({"algorithm":"ed25519","bits":null,"createdAt":"2026-12-01T10:00:00Z","fingerprint":"SHA256:abc",)"
    R"("name":"laptop","uuid":"k-1"})";
inline const std::string kUser =
    R"({"createdAt":null,"enabled":true,"keyCount":1,"keys":[)" + kKey +
    R"(],"name":"Deploy","passwordSet":false,"readOnly":false,"updatedAt":null,"username":"deploy","uuid":"u-1"})";
inline const std::string kUserMutation = R"({"status":)" + kStatus + R"(,"user":)" + kUser + "}";

}  // namespace harbrix::testing::access_fixtures
