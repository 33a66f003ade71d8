#pragma once
// A company's activity log: who did what, with the attributes each entry changed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "model/tenant/users.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The values are texts only: a change the API sent as a number or a boolean does not read.
struct ActivityChangeData {
    std::string attribute;
    std::optional<std::string> new_;
    std::optional<std::string> old;
    friend bool operator==(const ActivityChangeData&, const ActivityChangeData&) = default;
};
BOOST_DESCRIBE_STRUCT(ActivityChangeData, (), (attribute, new_, old))

// `event` and `logName` are free texts. An entry made while an operator impersonated someone
// names the session and, in `originalOperator`, the operator who acted.
struct ActivityData {
    std::optional<UserData> actor;
    std::vector<ActivityChangeData> changes;
    std::optional<std::string> companySlug;
    std::string createdAt;
    std::string description;
    std::optional<std::string> event;
    std::optional<std::string> impersonationSessionUuid;
    std::string logName;
    std::optional<UserData> originalOperator;
    std::string uuid;
    friend bool operator==(const ActivityData&, const ActivityData&) = default;
};
BOOST_DESCRIBE_STRUCT(ActivityData, (),
                      (actor, changes, companySlug, createdAt, description, event,
                       impersonationSessionUuid, logName, originalOperator, uuid))

struct ActivityPageData {
    std::vector<ActivityData> items;
    PageMetaData meta;
    friend bool operator==(const ActivityPageData&, const ActivityPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(ActivityPageData, (), (items, meta))

}  // namespace harbrix::api
