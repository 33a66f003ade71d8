#pragma once
// A curated component that runs as an application: replacing its settings from a typed request
// file, its publishable anonymous key, and the platform's administrator credential. The
// password exists in this program only in the answer of a reset or reveal: printed once on
// standard output, never written to a file or quoted by a failure.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct ComponentSettings;
struct PublicKey;
struct Administrator;
struct AdministratorReset;
struct AdministratorReveal;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_component_settings(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::ComponentSettings& args);
Status run_application_public_key(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::PublicKey& args);
Status run_application_administrator(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::Administrator& args);
Status run_application_administrator_reset(platform::Context& context, const GlobalOptions& globals,
                                           const cli::application::AdministratorReset& args);
Status run_application_administrator_reveal(platform::Context& context, const GlobalOptions& globals,
                                            const cli::application::AdministratorReveal& args);

}  // namespace harbrix
