#pragma once
// The record an operation's error answer reads into, named as the operation frame names it, for
// the tests of the error bodies of each area.

#include <cstdint>

#include "api/client/frame_operation.hpp"
#include "record_checks.hpp"

namespace harbrix::record_checks {

template <client::Text Id, std::uint16_t Status>
using MessageOf = ReadUnder<json::MessageBody, client::error_record_name<Id, Status>()>;
template <client::Text Id, std::uint16_t Status>
using ValidationOf = ReadUnder<json::ValidationBody, client::error_record_name<Id, Status>()>;

}  // namespace harbrix::record_checks
