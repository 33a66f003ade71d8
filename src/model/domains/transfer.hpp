#pragma once
// A move of a domain name's claim from one company to another.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

struct DomainTransferData {
    std::optional<std::string> completedAt;
    std::string domainUuid;
    std::string fromCompanySlug;
    std::string hostname;
    std::string reason;
    std::optional<std::string> refusalReason;
    std::string requestedAt;
    std::optional<std::string> resultDomainUuid;  // the domain created at the receiving company
    std::string status;
    std::string toCompanySlug;
    std::string uuid;
    friend bool operator==(const DomainTransferData&, const DomainTransferData&) = default;
};
BOOST_DESCRIBE_STRUCT(DomainTransferData, (),
                      (completedAt, domainUuid, fromCompanySlug, hostname, reason, refusalReason,
                       requestedAt, resultDomainUuid, status, toCompanySlug, uuid))

}  // namespace harbrix::api
