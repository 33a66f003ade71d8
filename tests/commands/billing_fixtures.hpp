#pragma once
// What the billing command tests share: the command line of an operator command, which names
// no company, and a request file written into a temporary folder.

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {

inline std::vector<std::string> platform_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t"};
    all.insert(all.end(), tail);
    return all;
}

inline std::string write_request_file(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.str() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace harbrix::testing
