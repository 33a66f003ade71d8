#pragma once
// The body that switches one platform alert recipient's alerts on or off. (An added recipient
// is sent as the shared one-address body, EmailRequest.)

#include "json/record.hpp"

namespace harbrix::api {

struct SetPlatformAlertRecipientEnabledRequest {
    bool enabled = false;
    friend bool operator==(const SetPlatformAlertRecipientEnabledRequest&,
                           const SetPlatformAlertRecipientEnabledRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SetPlatformAlertRecipientEnabledRequest, (), (enabled))

}  // namespace harbrix::api
