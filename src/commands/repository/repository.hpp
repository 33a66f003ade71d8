#pragma once
// `harbrix repository`: a company's GitHub connections. Every subcommand first settles the API
// client and then the company, so a callback file or a flag is looked at only after both. Only
// `revoke` and `resync` go through the write gate; the hand-off, a selection and detection send
// as soon as their input is valid.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::repository {
struct Detect;
struct DetectArchive;
struct List;
struct Connect;
struct Complete;
struct Repositories;
struct Branches;
struct Select;
struct Resync;
struct Revoke;
}  // namespace harbrix::cli::repository

namespace harbrix {

Status run_repository_detect(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Detect& args);
Status run_repository_detect_archive(platform::Context& context, const GlobalOptions& globals,
                                     const cli::repository::DetectArchive& args);
Status run_repository_list(platform::Context& context, const GlobalOptions& globals,
                           const cli::repository::List& args);
Status run_repository_connect(platform::Context& context, const GlobalOptions& globals,
                              const cli::repository::Connect& args);
Status run_repository_complete(platform::Context& context, const GlobalOptions& globals,
                               const cli::repository::Complete& args);
Status run_repository_repositories(platform::Context& context, const GlobalOptions& globals,
                                   const cli::repository::Repositories& args);
Status run_repository_branches(platform::Context& context, const GlobalOptions& globals,
                               const cli::repository::Branches& args);
Status run_repository_select(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Select& args);
Status run_repository_resync(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Resync& args);
Status run_repository_revoke(platform::Context& context, const GlobalOptions& globals,
                             const cli::repository::Revoke& args);

}  // namespace harbrix
