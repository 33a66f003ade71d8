/*
 * Lists the client-image disks an environment retains, releases one of them, and moves a curated
 * component to another version. The listing calls the API directly and prints the records as text
 * and as JSON under a kind. The two changes go through run_gated_write, which gets a description,
 * a lambda that makes the call and a lambda that prints the result. All three commands open the
 * company client first, because the API paths start with its company.
 */
#include "commands/environment/client_image_disks.hpp"

#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/environment_runtime.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "clock/date_time_json.hpp"
#include "clock/timestamp.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_client_image_disks {
namespace {

using namespace operations;
Text disk_line(const api::HostingClientImageDiskReleaseData& disk) {
    // Both arms have to be of type Text, so the plain name is wrapped with Text::value. The suffix
    // tells the reader that the application the disk belonged to is gone, although the disk is
    // still listed.
    const Text application = disk.applicationRemoved ? text::format("{} (removed)", disk.application)
                                                     : Text::value(disk.application);
    const auto& released = disk.releasedAt.value;
    // The presence of a release time alone decides the state. A 512 MiB disk for volume "data" of
    // application "shop" without one ends in "shop/data  512 MiB  retained"; with one, the last
    // part is "released" and the formatted time.
    const Text state =
        released ? text::format("released {}", format_instant_text(offset_date_time(*released))) : Text("retained");
    return text::format("  {}  {}/{}  {} MiB  {}", disk.uuid, application, disk.volume, disk.sizeMib, state);
}

Text render_client_image_disks(const std::vector<api::HostingClientImageDiskReleaseData>& disks) {
    // Returning early keeps the heading below from announcing a count of 0 with no lines under it.
    if (disks.empty()) return "No retained client-image disks: every disk is mounted.";
    // The count is the length of the whole list, so it also includes entries that already carry a
    // release time.
    std::vector<Text> lines{text::format(
        "Client-image disks nothing mounts ({}). Each keeps its data and counts against the package until released:",
        disks.size())};
    for (const auto& disk : disks) lines.push_back(disk_line(disk));
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace environment_client_image_disks

Status run_client_image_disks(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ClientImageDisks& args) {
    using namespace environment_client_image_disks;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto disks = client::call<HostingClientImageDiskIndex>(open.client, {open.company, args.environment});
    if (!disks) {
        return render_api_error(disks.error(),
                                failure_format("the client-image disks of environment {}", args.environment));
    }
    // The JSON and the text are both built from the same list before printing, whichever output
    // mode is chosen. An empty list still gives a "disks" value in the JSON answer.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("client-image-disks", "disks", json::to_json_value(*disks)),
                             render_client_image_disks(*disks));
}

Status run_client_image_disk_release(platform::Context& context, const GlobalOptions& globals,
                                     const cli::environment::ClientImageDiskRelease& args) {
    using namespace environment_client_image_disks;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Release client-image disk {} of environment {} in company {}. Its storage claim and every file "
                     "on it are deleted and cannot be recovered; it stops counting against the package.",
                     args.disk, args.environment, open.company),
        [&]() -> Result<api::HostingClientImageDiskReleaseData> {
            // The path alone identifies the disk, so no request body is sent. The answer is the
            // record of the released disk, which supplies the application and volume names for the
            // text below.
            auto disk = client::call<HostingClientImageDiskDestroy>(open.client,
                                                                    {open.company, args.environment, args.disk});
            if (!disk) return render_api_error(disk.error(), failure_format("client-image disk {}", args.disk));
            return std::move(*disk);
        },
        [&](const WriteOutcome<api::HostingClientImageDiskReleaseData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "client-image-disk-release", outcome,
                [](const api::HostingClientImageDiskReleaseData& disk) { return json::to_json_value(disk); },
                [](const api::HostingClientImageDiskReleaseData& disk) {
                    // Worded as deletion under way, because the answer confirms the release and
                    // not that the data is already gone.
                    return text::format("Released {}/{}: its claim and data are being deleted.", disk.application,
                                        disk.volume);
                });
        });
}

Status run_component_version(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::ComponentVersionArgs& args) {
    using namespace environment_client_image_disks;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The description can name only the target version, since the current one is not read
    // beforehand. The previous version becomes known from the answer and is printed then.
    return run_gated_write(
        context, globals,
        text::format("Move the curated component {} in environment {} to version {}.", args.workload, args.environment,
                     args.version),
        [&]() -> Result<api::HostingComponentVersionData> {
            // The version is passed on as typed; nothing here compares it with a list of available
            // versions, so a refusal by the platform surfaces as the API error below.
            const api::UpdateHostingApplicationVersionRequest body{args.version};
            auto moved = client::call<HostingApplicationsVersion>(
                open.client, {open.company, args.environment, args.workload}, {}, &body);
            if (!moved) {
                return render_api_error(moved.error(), failure_format("the version of {} in environment {}",
                                                                   args.workload, args.environment));
            }
            return std::move(*moved);
        },
        [&](const WriteOutcome<api::HostingComponentVersionData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::HostingComponentVersionData& moved) { return json::to_json_value(moved); },
                [](const api::HostingComponentVersionData& moved) {
                    // Both versions come from the answer, not from the arguments, so the text
                    // shows what the platform recorded. A move from 1.2 to 1.3 prints "version 1.3
                    // (was 1.2)" and then the image.
                    return text::format("  version {} (was {})\n  image   {}", moved.version, moved.previous,
                                        moved.image);
                });
        });
}

}  // namespace harbrix
