#pragma once
// The frame's words that every header under api/operations/ declares with, brought into the
// operations namespace once.

#include "api/client/frame_operation.hpp"

namespace harbrix::operations {

using client::Accept;
using client::Body;
using client::CarriesCredentials;
using client::Errors;
using client::Headers;
using client::Message;
using client::Method;
using client::NoContent;
using client::Ok;
using client::On;
using client::Operation;
using client::OperationList;
using client::OptionalBody;
using client::Query;
using client::Validation;

}  // namespace harbrix::operations
