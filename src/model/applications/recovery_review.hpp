#pragma once
// The review of an application recovery. A database import is carried out as one, so its review
// carries this record; until the recovery commands give it its members, any object reads as it
// and nothing of it is kept.

#include "json/record.hpp"

namespace harbrix::api {

struct HostingApplicationRecoveryReviewData {
    friend bool operator==(const HostingApplicationRecoveryReviewData&,
                           const HostingApplicationRecoveryReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRecoveryReviewData, (), ())

}  // namespace harbrix::api
