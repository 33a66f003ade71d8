#pragma once
// The body that queues an export pack: the window's first and last day and the export profile
// that lays it out.

#include "json/record.hpp"

namespace harbrix::api {

struct StoreBillingExportRequest {
    json::CalendarDate from;
    json::Uuid profile;
    json::CalendarDate to;
    friend bool operator==(const StoreBillingExportRequest&, const StoreBillingExportRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingExportRequest, (), (from, profile, to))

}  // namespace harbrix::api
