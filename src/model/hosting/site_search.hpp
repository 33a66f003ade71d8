#pragma once
// Where a site's search figures come from: the providers the platform imports from, the Google
// service account a property must grant access to, and the site's connections to search
// properties. Members in byte order of their JSON names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/words.hpp"  // SiteSearchProvider

namespace harbrix::api {

enum class SiteSearchConnectionStatus : std::uint8_t { pending, active, failing, revoked };
constexpr auto wire_words(SiteSearchConnectionStatus) {
    return json::words("pending", "active", "failing", "revoked");
}

struct SiteSearchAccount {
    bool bingConfigured = false;
    bool googleConfigured = false;
    std::optional<std::string> googleServiceAccountEmail;
    friend bool operator==(const SiteSearchAccount&, const SiteSearchAccount&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteSearchAccount, (), (bingConfigured, googleConfigured, googleServiceAccountEmail))

struct HostingSiteSearchConnectionData {
    std::optional<std::string> importedThrough;
    std::optional<std::string> lastImportedAt;
    std::string property;
    SiteSearchProvider provider{};
    SiteSearchConnectionStatus status{};
    friend bool operator==(const HostingSiteSearchConnectionData&, const HostingSiteSearchConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteSearchConnectionData, (),
                      (importedThrough, lastImportedAt, property, provider, status))

struct HostingSiteSearchData {
    SiteSearchAccount account;
    std::vector<HostingSiteSearchConnectionData> connections;
    friend bool operator==(const HostingSiteSearchData&, const HostingSiteSearchData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteSearchData, (), (account, connections))

// The body of a connection. The Bing key rides only in Bing's; Google's leaves the member out.
struct ConnectHostingSiteSearchRequest {
    static constexpr bool json_secret = true;
    std::optional<std::string> apiKey;
    std::string property;
    friend bool operator==(const ConnectHostingSiteSearchRequest&, const ConnectHostingSiteSearchRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ConnectHostingSiteSearchRequest, (), (apiKey, property))

}  // namespace harbrix::api
