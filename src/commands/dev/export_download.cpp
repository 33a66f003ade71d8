/*
 * Waits until a database export can be downloaded, and saves one to a local file. The waiting
 * function polls the environment's export list until the wanted export is downloadable, has
 * failed, is gone or time runs out. The download function streams a signed link into a private new
 * file and commits it only once its size and first bytes match. Neither calls the other or shares
 * state with it, so the caller carries the link, path and size between them.
 */
#include "commands/dev/export_download.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "clock/deadline.hpp"
#include "commands/common/deadline_run.hpp"
#include "commands/environment/export_reads.hpp"
#include "core/strings.hpp"
#include "http/download.hpp"
#include "http/url.hpp"
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "platform/atomic_file.hpp"

namespace harbrix {
namespace dev_export_download {
namespace {

using namespace std::chrono_literals;

// These 1800 seconds are the 30 minutes spelled out in the time-out message, so change both
// together. At one look every 5 seconds this allows about 360 looks.
constexpr std::uint64_t export_wait_seconds = 1800;
constexpr auto export_poll_interval = 5s;
// The download has the API client's 30 seconds in all, body included, and a size cap: the
// recorded size when the export has one (a longer body is not that export), else 4 GiB, so
// that a fast server cannot fill the disk.
constexpr std::uint64_t export_download_cap = 4ULL << 30U;
const http::StreamLimits export_download_stream{.connect = 30s, .stall_time = 30s, .stall_bytes = 1, .total = 30s};

}  // namespace
}  // namespace dev_export_download

Status download_database_export(const std::string& url, const std::string& path, std::optional<std::int64_t> size) {
    using namespace dev_export_download;
    const auto request = http::signed_link_get(url);
    if (!request) {
        return make_unusable_failure("The database export download link is not https; nothing was downloaded.");
    }
    // A new file that only this user may read, as every file of the copy is: its bytes go to a
    // private temporary beside it, and only a whole export takes the name, which nothing may
    // hold by then (nor a link, which is never followed).
    auto created = platform::AtomicFile::create_new(path, 0600);
    if (auto* problem = std::get_if<platform::SaveFailure>(&created)) {
        return make_unusable_failure(failure_format("credential {} could not be written: {}", path, problem->reason()));
    }
    auto& file = std::get<platform::AtomicFile>(created);
    // A negative size cannot serve as a cap, so such a download runs under the 4 GiB limit and is
    // then refused by the size check below.
    const bool recorded = size && *size >= 0;
    // The smaller limit wins: a recorded 1,000 bytes caps the body at 1,000, while a recorded 5
    // GiB is still cut at 4 GiB. The TooLarge case below makes the same distinction to choose its
    // message.
    const http::DownloadLimits limits{
        .stream = export_download_stream,
        .max_bytes = recorded ? std::min(static_cast<std::uint64_t>(*size), export_download_cap) : export_download_cap};
    http::BodyStart start{.wanted = 2};
    const auto got = http::download_to_file(*request, limits, file, &start);
    if (const auto* failure = std::get_if<http::DownloadFailure>(&got)) {
        switch (failure->kind) {
            case http::DownloadError::Refused:
            case http::DownloadError::NoAnswer:
                return make_unusable_failure("The database export download could not be reached.");
            case http::DownloadError::Status:
                return make_unusable_failure("The database export download was refused.");
            case http::DownloadError::EndedEarly:
                return make_unusable_failure("The database export download stopped part-way.");
            case http::DownloadError::TooLarge:
                if (recorded && static_cast<std::uint64_t>(*size) <= export_download_cap) {
                    return make_unusable_failure(failure_format(
                        "The downloaded database export is not the file the platform recorded (more than {} bytes).",
                        *size));
                }
                return make_unusable_failure("The database export download is larger than 4 GiB, so it was not kept.");
            // Both kinds leave the switch for the general saving failure after it. With no default
            // label, a compiler can warn when a new kind is not handled.
            case http::DownloadError::WriteFailed:
            case http::DownloadError::CounterOverflow:
                break;
        }
        return make_unusable_failure("The database export could not be saved.");
    }
    const std::uint64_t count = std::get<std::uint64_t>(got);
    // Without a recorded size every length is accepted. With one, the count must be equal: 1,000
    // bytes pass against 1,000 and fail against 1,001. The cap stops only bodies that are too
    // long, so this is what catches a short one. An empty body fails on the signature.
    const bool size_matches = !size || (*size >= 0 && static_cast<std::uint64_t>(*size) == count);
    // Only the gzip signature of the body is kept, so the body never has to be held.
    if (!size_matches || start.bytes != "\x1F\x8B") {
        return make_unusable_failure(
            failure_format("The downloaded database export is not the file the platform recorded ({} of {} bytes).", count,
                        size ? std::to_string(*size) : std::string{"null"}));
    }
    // A true value from commit_new means failure. The returns above leave without committing, so
    // the export's name is not taken by a refused download.
    if (file.commit_new()) return make_unusable_failure("The database export could not be saved.");
    return ok_status();
}

Result<api::HostingDatabaseExportData> wait_for_database_export(platform::Context& context, const ApiClient& client,
                                                                std::string_view company,
                                                                std::string_view environment,
                                                                std::string_view export_uuid) {
    using namespace dev_export_download;
    // A deadline that cannot be represented leaves no time to wait: one look, then the time-out.
    const Deadline deadline =
        Deadline::after(context.clock, export_wait_seconds).value_or(Deadline(context.clock.steady_now()));
    // Used when the export itself can no longer succeed, while too_long is for running out of
    // time.
    const auto unfinished = [&](std::string_view reason) {
        return make_unusable_failure(
            text::format("The database export {} did not finish: {}", export_uuid, with_full_stop(reason)));
    };
    const auto too_long = [&] {
        return make_unusable_failure(
            failure_format("The database export {} took longer than 30 minutes; nothing was started.", export_uuid));
    };
    // Ties the requests and pauses to the one deadline, so that a slow request cannot stretch the
    // wait past it.
    DeadlineRun run{context.clock, client, deadline};
    // Shared by the two callbacks below: each look that finds the export unfinished sets it, and
    // the waiting line prints it.
    std::string_view status;
    auto ready = poll_with_pause<api::HostingDatabaseExportData>(
        context.clock, deadline, PollGiveUp::OnceDeadlinePassed, export_poll_interval,
        [&]() -> Result<std::optional<api::HostingDatabaseExportData>> {
            auto listing = list_environment_database_exports(run.client(), company, environment);
            if (!listing) {
                // A request ended by the deadline is reported as the time-out, not as the network
                // failure it looks like. Other failures go back unchanged and end the polling.
                if (run.cut_short(listing.failure())) return too_long();
                return listing.failure();
            }
            const api::HostingDatabaseExportPageData page = std::move(*listing);
            const api::HostingDatabaseExportData* listed = nullptr;
            for (const auto& export_ : page.exports) {
                if (export_.uuid == export_uuid) {
                    listed = &export_;
                    break;
                }
            }
            // An export missing from the list ends the wait at once, since further looks would
            // only use up the half hour.
            if (listed == nullptr) return unfinished("it is no longer listed");
            // Tested before the status, so an export marked downloadable is returned whatever its
            // status word says.
            if (listed->downloadable) return std::optional(*listed);
            status = json::wire_word(listed->status);
            if (listed->status == api::DatabaseExportStatus::failed ||
                listed->status == api::DatabaseExportStatus::expired) {
                // The platform's own reason is preferred, with the status word standing in when
                // none is given.
                return unfinished(listed->failureReason.value_or(std::string{status}));
            }
            // An empty optional inside a success means not ready yet and keeps the polling going,
            // whereas a failure stops it.
            return std::optional<api::HostingDatabaseExportData>();
        },
        [&] {
            show_text(context.err, text::format("Waiting for database export {}: {}\n", export_uuid, status));
            return run.pause(PollPace{export_poll_interval, PollPause::WholeInterval});
        });
    // Polling ends in three ways: a failure is passed on, a value is the finished export, and an
    // empty optional means the deadline passed between looks, reported with the same text as a
    // request cut short.
    if (!ready) return ready.failure();
    if (*ready) return std::move(**ready);
    return too_long();
}

}  // namespace harbrix
