#pragma once
// `harbrix site-user`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_site_user; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct SiteUser {};

void declare_site_user(Declare<SiteUser>& command);

}  // namespace harbrix::cli
