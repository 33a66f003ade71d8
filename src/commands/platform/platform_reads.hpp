#pragma once
// The operator's one-request reads of the platform: a hostname's ownership claim, the GitHub
// App registration, the Yahoo feedback settings, a published schema document, the consumer
// declarations and the PostgreSQL extension usage.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct DomainLookup;
struct GithubApp;
struct YahooFeedback;
struct Schema;
struct ConsumerDeclarations;
struct PostgresExtensions;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_domain_lookup(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::DomainLookup& args);
Status run_platform_github_app(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::GithubApp& args);
Status run_platform_yahoo_feedback(platform::Context& context, const GlobalOptions& globals,
                                   const cli::platform_command::YahooFeedback& args);
Status run_platform_schema(platform::Context& context, const GlobalOptions& globals,
                           const cli::platform_command::Schema& args);
Status run_platform_consumer_declarations(platform::Context& context, const GlobalOptions& globals,
                                          const cli::platform_command::ConsumerDeclarations& args);
Status run_platform_postgres_extensions(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::PostgresExtensions& args);

}  // namespace harbrix
