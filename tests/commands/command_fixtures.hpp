#pragma once
// What many command tests share: the paths of the one environment they run against, the text of
// a dry run, a file written into a temporary folder for a command to read, and the small checks
// of a JSON answer and of a request. The command tests compile several to a unit, so a helper
// two of them need lives here once rather than in each.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {

inline const std::string kEnvironment = "/api/v1/c/acme/hosting/environments/env-1";
inline const std::string kAccess = kEnvironment + "/access";

inline const std::string kDryRunEnd = "\nNothing was sent (--dry-run).\n";

inline std::string dry_text(const std::string& description) { return "Would: " + description + kDryRunEnd; }

inline std::string write_file(const TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// An operator command line: the platform's own commands name no company.
inline std::vector<std::string> platform(const FakeApi& api, const std::vector<std::string>& tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "platform"};
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// A command line with more words after it.
inline std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The members of a JSON object in the order the program wrote them.
inline std::vector<std::string> keys_of(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// A document as the program prints it with --json.
inline std::string pretty(const std::string& document) { return nlohmann::ordered_json::parse(document).dump(2); }

// The same as the whole output of a command that prints only the document.
inline std::string pretty_line(const std::string& document) { return pretty(document) + "\n"; }

inline bool one_json_accept(const RecordedRequest& r) {
    return r.header_count("accept") == 1 && r.header("accept") == "application/json";
}

}  // namespace harbrix::testing
