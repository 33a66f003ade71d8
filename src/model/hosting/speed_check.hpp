#pragma once
// An application's speed check: a series of HEAD requests to its public URL, each with its
// status, time to headers and what the answer said about caching, encoding, cookies and
// redirects, with the median time to headers and the platform's findings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

struct HostingSpeedSampleData {
    std::optional<std::string> cacheControl;
    std::optional<std::string> cacheStatus;
    std::optional<std::string> contentEncoding;
    std::optional<std::string> failure;
    std::optional<double> headersMs;
    std::int64_t number = 0;
    std::optional<std::string> redirectHost;
    bool setsCookies = false;
    std::optional<std::int64_t> statusCode;  // none when no answer came
    bool tlsVerified = false;
    friend bool operator==(const HostingSpeedSampleData&, const HostingSpeedSampleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSpeedSampleData, (),
                      (cacheControl, cacheStatus, contentEncoding, failure, headersMs, number, redirectHost,
                       setsCookies, statusCode, tlsVerified))

// `code` is any word the API uses.
struct HostingSpeedFindingData {
    std::string code;
    std::string message;
    friend bool operator==(const HostingSpeedFindingData&, const HostingSpeedFindingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSpeedFindingData, (), (code, message))

struct HostingSpeedCheckData {
    std::string checkedAt;
    std::vector<HostingSpeedFindingData> findings;
    std::string measurement;
    std::optional<double> medianHeadersMs;  // none when no sample completed
    std::vector<HostingSpeedSampleData> samples;
    std::int64_t timeoutSeconds = 0;
    std::string url;
    friend bool operator==(const HostingSpeedCheckData&, const HostingSpeedCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSpeedCheckData, (),
                      (checkedAt, findings, measurement, medianHeadersMs, samples, timeoutSeconds, url))

}  // namespace harbrix::api
