#pragma once
// `harbrix contact`: a message to the support desk from a typed request file, sent without an
// account. Nothing is read or sent without --confirm.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Contact;
}  // namespace harbrix::cli

namespace harbrix {

Status run_contact(platform::Context& context, const GlobalOptions& globals, const cli::Contact& args);

}  // namespace harbrix
