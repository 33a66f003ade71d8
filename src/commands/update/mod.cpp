#include <fmt/format.h>

#include "commands/update/installed.hpp"
#include "commands/update/manager.hpp"
#include "commands/update/registry.hpp"
#include "commands/update/report.hpp"
#include "commands/update/update.hpp"
#include "core/version.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

Status run_update(platform::Context& context, const GlobalOptions& globals,
                  const cli::Update& args) {
    using namespace update;
    Result<std::filesystem::path> path = locate_running_copy(context);
    if (!path)
        return path.failure();
    Result<InstallPlacement> placement = place_running_copy(context, *path);
    if (!placement)
        return placement.failure();
    // Nothing is asked of the registry for a copy this command cannot update.
    if (placement->kind == InstallMethod::Development ||
        placement->kind == InstallMethod::Unknown) {
        return make_unusable_failure(failure_format("{}\n\nRun this by hand: npm i -g {}@latest",
                                                 placement->note, placement->package));
    }
    if (placement->scope != InstallScope::Global)
        return make_unusable_failure(FailureMessage::value(placement->note));

    UpdateReport report;
    report.current = kVersion;
    report.target = placement->package;
    report.latest = fetch_latest_published_version(context, placement->package);
    if (report.latest)
        report.upToDate = !is_newer_version(*report.latest, report.current);
    if (placement->command)
        report.command = format_command_line(*placement->command);
    report.installMethod = install_method_word(placement->kind);
    report.scope = install_scope_word(placement->scope);

    if (!placement->command || args.check)
        return emit_update_report(context, globals.json, report);
    if (globals.dry_run) {
        report.action = UpdateAction::Describe;
        return emit_update_report(context, globals.json, report);
    }

    // The install runs whatever the registry said: it may have been unreachable from here.
    write_text(globals.json ? context.err : context.out,
               fmt::format("Running: {}\n", *report.command));
    report.action = UpdateAction::Run;
    report.from = kVersion;
    if (Status installed = install_with_package_manager(context, *placement->command, globals.json);
        !installed)
        return installed;
    if (std::optional<std::filesystem::path> launcher =
            find_installed_launcher(context, placement->kind)) {
        if (std::optional<std::string> installed = probe_launcher_version(context, *launcher)) {
            report.upToDate = !report.latest || !is_newer_version(*report.latest, *installed);
            report.latest = *installed;
            report.current = *installed;
        }
    }
    return emit_update_report(context, globals.json, report);
}

}  // namespace harbrix
