#pragma once
// `harbrix site-user`: carries a record whose `command` is its subcommand choice.
// declare_site_user declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct SiteUser {};

void declare_site_user(Declare<SiteUser>& command);

}  // namespace harbrix::cli
