/*
 * Lets the user settle which folder of a verified connection holds the website. Each round opens
 * the chooser, saves a changed path on the platform, starts a new check and reads the connection
 * back before accepting the result. Keeping a verified folder ends the loop without a call; a path
 * that was not found can lead back to the chooser, while other failure reasons end the run. The
 * connection, its latest check and whether the current folder is verified carry over from round to
 * round, and the recovery text is rebuilt from their ids.
 */
#include "commands/provider_connections/start_folder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/render_error.hpp"
#include "commands/provider_connections/check.hpp"
#include "commands/provider_connections/output.hpp"
#include "commands/provider_connections/setup_attempts.hpp"
#include "core/failure.hpp"
#include "output/terminal_text.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"
#include "tui/wizard/repair.hpp"

namespace harbrix {
namespace provider_connections_start_folder {
namespace {

using Connection = api::HostingProviderConnectionData;
using Check = api::HostingProviderCheckData;

CommandFailure with_recovery(const CommandFailure& failure, const std::string& recovery) {
    CommandFailure shown = make_unusable_failure(failure_format("{} {}", failure.typed_display(), recovery));
    // make_unusable_failure settles an exit kind of its own, so the original one is put back;
    // otherwise a wrapped terminal error would exit like bad usage.
    shown.exit_kind = failure.exit_kind;
    return shown;
}

// One opening of the screen: the chosen path, or nothing when the user stops.
Result<std::optional<std::string>> open_folder_chooser(platform::Context& context, const std::string& current_folder,
                                                       bool current_verified,
                                                       const std::vector<tui::FolderChoice>& rows,
                                                       const std::string& recovery) {
    // Keys come from one stream and the screen goes to the other, so both must be terminals. This
    // is settled before the guard takes the terminal.
    if (!context.in.is_terminal() || !context.out.is_terminal() || !tui::terminal_can_draw(context.env)) {
        return with_recovery(
            make_unusable_failure("Choosing a folder needs a terminal; pass the folder path directly instead."),
            recovery);
    }
    auto taken = tui::TerminalGuard::take(/*bracketed_paste=*/true, platform::terminal_ports(context));
    if (!taken) return with_recovery(taken.failure(), recovery);
    tui::TerminalGuard guard = std::move(taken).value();
    tui::FolderChooserState state{.current_folder = current_folder, .folders = rows};
    auto chosen = tui::run_folder_chooser(state, guard.ports());
    // Keeping the verified folder sends nothing; any other choice is saved or checked next, so
    // what was typed with it acts first, while the terminal is still ours.
    if (chosen && *chosen && (**chosen != current_folder || !current_verified)) {
        tui::act_on_keys_typed_with_answer(guard.ports());
    }
    // The terminal is given back before either result is returned, so neither an error text nor
    // the lines of the next check land on the chooser's screen.
    guard.release();
    if (!chosen) return with_recovery(chosen.failure(), recovery);
    return chosen;
}

}  // namespace
}  // namespace provider_connections_start_folder

// Site roots go in first, marked true, and a directory entry whose path already has a row is
// skipped, so a root that is also listed keeps its mark. With root /web and directories /web and
// /logs, the rows are /web true and /logs false. Without a listing the result is empty.
std::vector<tui::FolderChoice> make_folder_choices(const provider_connections_start_folder::Check& check) {
    using namespace provider_connections_start_folder;
    std::vector<tui::FolderChoice> rows;
    if (!check.listing) return rows;
    for (const std::string& root : check.listing->siteRoots) rows.push_back({root, true});
    for (const auto& entry : check.listing->entries) {
        if (!entry.isDirectory) continue;
        bool listed = std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.path == entry.path; });
        if (!listed) rows.push_back({entry.path, false});
    }
    return rows;
}

Result<VerifiedProviderConnection> choose_start_folder(
    platform::Context& context, const ProviderSetupTarget& target,
    provider_connections_start_folder::Connection connection,
    provider_connections_start_folder::Check check) {
    using namespace provider_connections_start_folder;
    // Built once from the check passed in. Later rounds replace `check`, but the chooser keeps
    // offering this first listing, so a recheck cannot change the choices.
    const std::vector<tui::FolderChoice> rows = make_folder_choices(check);
    // True while `check` is the one that verified connection.startPath. The caller must pass such
    // a pair, because stopping in the first round returns it as verified.
    bool current_verified = true;
    for (;;) {
        std::string recovery = describe_connection_recovery(connection.uuid, check.uuid);
        HARBRIX_TRY(std::optional<std::string> chosen,
                    open_folder_chooser(context, connection.startPath, current_verified, rows, recovery));
        // Stopping counts as keeping the folder while it is verified. After a failed check the
        // unverified path is already saved, so stopping becomes a refusal.
        if (!chosen) {
            if (current_verified) return VerifiedProviderConnection{std::move(connection), std::move(check)};
            return make_refused_failure(failure_format("Folder selection stopped after a failed check. {}", recovery));
        }
        // Picking the current folder skips the update, but not the check once verification was
        // lost. If /site was saved and not found, the user can create it on the host and pick it
        // again to have it only rechecked.
        if (*chosen == connection.startPath) {
            if (current_verified) return VerifiedProviderConnection{std::move(connection), std::move(check)};
        } else {
            // The request restates the connection's present values, so the chosen path is the one
            // deliberate difference.
            api::UpdateHostingProviderConnectionRequest request = restate_provider_connection_request(connection);
            request.startPath = *chosen;
            auto updated = client::call<operations::HostingProviderConnectionsUpdate>(
                target.client, {target.company, connection.uuid}, {}, &request);
            if (!updated) {
                return render_api_error(updated.error(), failure_format("updating the selected start folder. {}", recovery));
            }
            connection = std::move(*updated);
        }
        HARBRIX_TRY(check, start_provider_connection_check(context, target.client, target.company, connection.uuid,
                                                           target.environment));
        // `check` now has a new uuid, and the messages below must point to this check rather than
        // the previous one.
        recovery = describe_connection_recovery(connection.uuid, check.uuid);
        const auto read_back = [&](std::string_view what) -> Result<Connection> {
            auto read = client::call<operations::HostingProviderConnectionsShow>(target.client,
                                                                                 {target.company, connection.uuid});
            if (!read) return render_api_error(read.error(), failure_format("reading the {} folder. {}", what, recovery));
            return std::move(*read);
        };
        if (!check.failureReason) {
            HARBRIX_TRY(Connection verified, read_back("verified"));
            // The check's result and the connection's status come from separate calls. A change
            // made in between shows up as another status, and the pair is then not returned as
            // verified.
            if (verified.status != api::ProviderConnectionStatus::verified) {
                return make_refused_failure(
                    failure_format("The connection changed while the folder was checked; check it again. {}", recovery));
            }
            write_text(context.err, "The selected folder is verified and saved. No files have been copied.\n");
            return VerifiedProviderConnection{std::move(verified), std::move(check)};
        }
        std::string hint(describe_check_failure_repair(check.failureReason, connection.credentialType));
        // Another folder can cure only a missing path, so a different reason ends the run with its
        // hint.
        if (*check.failureReason != api::ProviderFailureReason::path_not_found) {
            return make_refused_failure(failure_format("{} {}", hint, recovery));
        }
        HARBRIX_TRY(Connection failed, read_back("failed"));
        if (failed.status != api::ProviderConnectionStatus::failed) {
            return make_refused_failure(failure_format("The connection changed while the folder was checked. {}", recovery));
        }
        auto edit = tui::show_connection_repair_for_edit(fmt::format("{}\n\n{}", hint, recovery), context);
        if (!edit) return with_recovery(edit.failure(), recovery);
        if (!*edit) return make_refused_failure(failure_format("{} {}", hint, recovery));
        // The connection as read back becomes the starting point of the next round, and clearing
        // the flag makes stopping there a refusal.
        connection = std::move(failed);
        current_verified = false;
    }
}

}  // namespace harbrix
