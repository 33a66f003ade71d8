#pragma once
// What most command tests pass before the command itself: the fake API's address, a token and
// the company "acme"; and the refusal text of a write sent without --confirm or --dry-run.

#include <initializer_list>
#include <string>
#include <vector>

#include "support/fake_api.hpp"

namespace harbrix::testing {

inline const std::string kNothingSent =
    "\n\nNothing was sent. Pass --confirm to make this change, or --dry-run to see it without making it.\n";

inline std::vector<std::string> args(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
    all.insert(all.end(), tail);
    return all;
}

}  // namespace harbrix::testing
