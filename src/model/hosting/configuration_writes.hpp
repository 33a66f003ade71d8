#pragma once
// The small request bodies of the configuration writes that are not a document: putting the
// environment back on its known-good revision, and setting one declared secret's value.

#include <cstdint>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// Made against the page's `desiredGeneration`, so a restore races no other write unseen.
struct RestoreHostingConfigurationRequest {
    std::int64_t desiredGeneration = 0;
};
BOOST_DESCRIBE_STRUCT(RestoreHostingConfigurationRequest, (), (desiredGeneration))

// `value` lives only in memory for the request: nothing is ever read back into this record and
// no answer value is built from it.
struct WriteHostingConfigurationSecretRequest {
    static constexpr bool json_secret = true;
    std::int64_t desiredGeneration = 0;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(WriteHostingConfigurationSecretRequest, (), (desiredGeneration, value))

}  // namespace harbrix::api
