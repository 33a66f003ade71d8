#pragma once
// `harbrix status`: the profile and API the credential points at. No arguments.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Status {};

void declare_status(Declare<Status>& command);

}  // namespace harbrix::cli
