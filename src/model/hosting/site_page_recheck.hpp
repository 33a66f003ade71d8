#pragma once
// One page of a site checked again outside the audit schedule: its state and, once checked,
// the audit rules the page now passes and still fails. Members in byte order of their JSON
// names, the order of the array form and of the written answer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class PageRecheckState : std::uint8_t { queued, checked, failed };
constexpr auto wire_words(PageRecheckState) { return json::words("queued", "checked", "failed"); }

struct HostingSitePageRecheckData {
    std::optional<std::string> checkedAt;
    std::vector<std::string> fixedRules;
    std::vector<std::string> openRules;
    std::string recheckUuid;
    std::string requestedAt;
    PageRecheckState state{};
    std::string url;  // the page address as the platform recorded it
    friend bool operator==(const HostingSitePageRecheckData&, const HostingSitePageRecheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSitePageRecheckData, (),
                      (checkedAt, fixedRules, openRules, recheckUuid, requestedAt, state, url))

// The body of a recheck request: the page address in its parsed, serialized form.
struct RequestHostingSitePageRecheckRequest {
    std::string url;
    friend bool operator==(const RequestHostingSitePageRecheckRequest&,
                           const RequestHostingSitePageRecheckRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RequestHostingSitePageRecheckRequest, (), (url))

}  // namespace harbrix::api
