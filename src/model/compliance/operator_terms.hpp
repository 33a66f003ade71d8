#pragma once
// A company's position towards the operator terms: the version on offer and the one accepted,
// by whom and when. Any of them may be unknown; an empty object is a valid position.

#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct ComplianceOperatorTermsData {
    std::optional<std::string> acceptedAt;
    std::optional<std::string> acceptedBy;
    std::optional<std::string> acceptedVersion;
    std::optional<std::string> offeredVersion;  // none when no version is on offer
    friend bool operator==(const ComplianceOperatorTermsData&,
                           const ComplianceOperatorTermsData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceOperatorTermsData, (),
                      (acceptedAt, acceptedBy, acceptedVersion, offeredVersion))

}  // namespace harbrix::api
