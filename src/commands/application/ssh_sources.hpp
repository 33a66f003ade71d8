#pragma once
// `harbrix application source-ssh-*`: the company's Git-over-SSH sources. A new source fetches
// nothing until a person confirms the server's host key with a fingerprint obtained from the Git
// server itself, and its deploy key has been proved to read the repository.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct SourceSshList;
struct SourceSshShow;
struct SshSourceCreateArgs;
struct SourceSshUpdate;
struct SourceSshConfirmHostKey;
struct SourceSshVerify;
struct SourceSshRotateKey;
struct SourceSshRevoke;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_source_ssh_list(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::SourceSshList& args);
Status run_application_source_ssh_show(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::SourceSshShow& args);
Status run_application_source_ssh_create(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SshSourceCreateArgs& args);
Status run_application_source_ssh_update(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SourceSshUpdate& args);
Status run_application_source_ssh_confirm_host_key(platform::Context& context, const GlobalOptions& globals,
                                                   const cli::application::SourceSshConfirmHostKey& args);
Status run_application_source_ssh_verify(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SourceSshVerify& args);
Status run_application_source_ssh_rotate_key(platform::Context& context, const GlobalOptions& globals,
                                             const cli::application::SourceSshRotateKey& args);
Status run_application_source_ssh_revoke(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::SourceSshRevoke& args);

}  // namespace harbrix
