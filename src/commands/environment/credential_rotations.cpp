/*
 * Shows or starts the rotation of one managed credential. Each command opens the company client,
 * then hands run_rotation its pair of API operations, the path and a Member holding its wording.
 * From there the control flow is shared: a status request reads the record and prints it, while
 * the other action goes through the write gate and prints the outcome. Both ways use the same two
 * renderers, one for JSON and one for text, so a record looks alike whether it was read or has
 * just been started.
 */
#include "commands/environment/credential_rotations.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_extras.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_site.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_credential_rotations {
namespace {

using namespace operations;

// What sets one member of the family apart.
struct Member {
    FailureMessage what;         // the failure subject
    // A view that owns nothing; the commands below pass string literals, which live as long as the
    // program.
    std::string_view kind;         // of the status answer; the write's is kind + "-write"
    Text description;              // of the start
};

// The purge record has versions to show as well as a message. Being no template, this overload
// wins over the one below for that type, and the other records fall through to the template.
Text rotation_line(const api::HostingCachePurgeRotationData& rotation) {
    return text::format("{} Version {} (applied {}).", rotation.message, rotation.version, rotation.appliedVersion);
}
template <typename Record>
Text rotation_line(const Record& rotation) {
    // Needs nothing of the record but its message, so a new rotation type with that field works
    // without an overload of its own.
    return Text::value(rotation.message);
}

// Status reads and prints the record; rotate passes the gate and starts (or resumes) it.
template <typename Show, typename Start>
Status run_rotation(platform::Context& context, const GlobalOptions& globals, cli::CredentialRotationAction action,
                    const CompanyClient& open, typename Show::PathArgs path, const Member& member) {
    using Record = typename Show::Answer;
    // Record is the answer type of Show, and both renderers take it, so what Start returns has to
    // convert to that same type.
    auto json_of = [](const Record& rotation) { return json::to_json_value(rotation); };
    auto text_of = [](const Record& rotation) { return rotation_line(rotation); };
    // Status returns from inside this branch, so a read never meets the gate and
    // member.description goes unused.
    if (action == cli::CredentialRotationAction::Status) {
        auto rotation = client::call<Show>(open.client, path);
        if (!rotation) return render_api_error(rotation.error(), member.what);
        return print_read_answer(context, output_mode(globals.json),
                                 make_kind_answer(member.kind, "rotation", json_of(*rotation)), text_of(*rotation));
    }
    // The request sits inside the first callback, so it is made only if run_gated_write calls it.
    // Both callbacks capture by reference, which holds because the client, path and member outlive
    // this call.
    return run_gated_write(
        context, globals, member.description,
        [&]() -> Result<Record> {
            // Start is given the path built for Show, so the two operations of a pair must accept
            // the same path arguments.
            auto rotation = client::call<Start>(open.client, path);
            if (!rotation) return render_api_error(rotation.error(), member.what);
            return std::move(*rotation);
        },
        [&](const WriteOutcome<Record>& outcome) {
            // The suffix tells a write's answer from a read's: "purge-tokens" on status becomes
            // "purge-tokens-write" here.
            return print_kind_tagged_write_outcome(context, output_mode(globals.json),
                                                   fmt::format("{}-write", member.kind), outcome, json_of, text_of);
        });
}

}  // namespace
}  // namespace environment_credential_rotations

Status run_purge_tokens(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::CredentialRotationArgs& args) {
    using namespace environment_credential_rotations;
    // Opened first because the company it settles on goes into both the request path and the
    // description.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The template arguments are the read and then the start; swapping them would make status
    // begin a rotation. The description is built for either action, though only the start shows
    // it. The path is filled by position, company before environment.
    return run_rotation<HostingEnvironmentsCachePurgeRotationShow, HostingEnvironmentsCachePurgeRotationStart>(
        context, globals, args.action, open, {open.company, args.environment},
        {"cache purge-token rotation", "purge-tokens",
         text::format("Rotate cache purge tokens for environment {} in company {}. Applications keep serving. Old "
                      "tokens stop authorizing cache clears as replacements apply. Custom integrations must read the "
                      "current purge credential file.",
                      args.environment, open.company)});
}

Status run_backup_password(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::CredentialRotationArgs& args) {
    using namespace environment_credential_rotations;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The Member is filled by position too: failure subject, kind, description. The second string
    // ends up in the JSON answer, so rewording it changes what scripts read, while the first
    // appears only in failures.
    return run_rotation<HostingEnvironmentsFileBackupRotationShow, HostingEnvironmentsFileBackupRotationStart>(
        context, globals, args.action, open, {open.company, args.environment},
        {"file-backup password rotation", "backup-password",
         text::format("Start or resume file-backup password rotation for environment {} in company {}. Existing "
                      "backups remain readable. The previous password is retired after active consumers finish.",
                      args.environment, open.company)});
}

Status run_redis_password(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::RedisCredentialRotationArgs& args) {
    using namespace environment_credential_rotations;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // This path has a third element, the workload, because the rotation concerns one service of
    // the environment and not the environment as a whole. The description names that service first
    // for the same reason.
    return run_rotation<HostingEnvironmentsRedisRotationShow, HostingEnvironmentsRedisRotationStart>(
        context, globals, args.action, open, {open.company, args.environment, args.workload},
        {"Redis password rotation", "redis-password",
         text::format("Start or resume Redis password rotation for service {} in environment {}, company {}. Redis "
                      "and managed applications restart. Data is retained; the previous password is retired after "
                      "replacement readiness.",
                      args.workload, args.environment, open.company)});
}

Status run_tool_credentials(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::CredentialRotationArgs& args) {
    using namespace environment_credential_rotations;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The description is what the gate is given to present, so the effects a user should know
    // beforehand, such as closed sessions and restarts, belong in it and not in the answer printed
    // afterwards.
    return run_rotation<HostingEnvironmentsToolCredentialRotationShow, HostingEnvironmentsToolCredentialRotationStart>(
        context, globals, args.action, open, {open.company, args.environment},
        {"tool credential rotation", "tool-credentials",
         text::format("Start or resume tool credential rotation for environment {} in company {}. Tool sessions "
                      "close, SSH host fingerprints change and managed applications restart. Customer-owned SFTP "
                      "keys are unchanged.",
                      args.environment, open.company)});
}

}  // namespace harbrix
