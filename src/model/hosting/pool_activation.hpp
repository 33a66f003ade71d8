#pragma once
// The company's capacity pool once its first units are bought or an operator activates the
// paid pool.

#include <cstdint>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingCompanyPoolActivationData {
    std::string entitlementKind;
    // Kept as sent: the commands print it, nothing computes with it.
    std::string startedAt;
    std::int64_t units = 0;
    friend bool operator==(const HostingCompanyPoolActivationData&,
                           const HostingCompanyPoolActivationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCompanyPoolActivationData, (), (entitlementKind, startedAt, units))

}  // namespace harbrix::api
