#pragma once
// The record an operation's error answer reads into, named as the operation frame names it, for
// the tests of the error bodies of each area.

#include <cstdint>

#include "api/client/frame_operation.hpp"

namespace harbrix::record_checks {

template <client::Text Id, std::uint16_t Status>
using MessageOf = json::MessageBody<client::error_record_name<Id, Status>()>;
template <client::Text Id, std::uint16_t Status>
using ValidationOf = json::ValidationBody<client::error_record_name<Id, Status>()>;

}  // namespace harbrix::record_checks
