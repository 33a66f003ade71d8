#include "commands/backups/backup_text.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace backups_backup_text {
namespace {

// The word the human text shows, which is not the wire word.
std::string_view request_status_text(api::BackupRequestStatus status) {
    switch (status) {
        case api::BackupRequestStatus::running: return "in progress";
        case api::BackupRequestStatus::completed: return "complete";
        case api::BackupRequestStatus::failed: return "failed";
        case api::BackupRequestStatus::pending: return "queued";
        case api::BackupRequestStatus::cancelled: return "cancelled";
    }
    return "unknown";
}

std::string own_bucket_line(const std::optional<api::HostingBackupDestinationCopyData>& copy) {
    if (!copy) return "own bucket   not configured; backups are written to the platform's bucket only";
    if (copy->failure && !copy->failure->empty()) {
        return fmt::format("own bucket   {}  failure: {}", inline_value(copy->state), inline_value(*copy->failure));
    }
    return "own bucket   " + inline_value(copy->state);
}

}  // namespace
}  // namespace backups_backup_text

std::string render_backup_status(const api::HostingBackupStatusData& status) {
    using namespace backups_backup_text;
    std::string text =
        fmt::format("Recovery: {}\nLast success: {}\n{}", inline_value(status.recovery),
                    inline_value(status.lastSuccessAt.value_or("never")), own_bucket_line(status.clientCopy));
    if (status.tracks.empty()) return text + "\nNo backup tracks recorded.";
    text += fmt::format("\nTracks ({}):", status.tracks.size());
    for (const api::HostingBackupTrackData& track : status.tracks) {
        text += fmt::format("\n  {}  {}  {}  last success {}  {}", inline_value(track.name), inline_value(track.kind),
                            inline_value(track.application.value_or("the environment")),
                            inline_value(track.lastSuccessAt.value_or("never")), inline_value(track.detail));
    }
    return text;
}

std::string render_backup_request(const api::HostingBackupRequestData& request) {
    using namespace backups_backup_text;
    std::string text = fmt::format("request  {}  {}\n  asked {}  finished {}", request.uuid,
                                   request_status_text(request.status), request.requestedAt,
                                   request.completedAt.value_or("not yet"));
    if (request.failureReason) text += "\n  " + *request.failureReason;
    return text;
}

std::string render_backup_destination(const api::HostingBackupDestinationData& destination) {
    if (!destination.configured) return "Own backup bucket: not configured.";
    return fmt::format(
        "Own backup bucket: configured  armed: {}\n  bucket    {}\n  endpoint  {}\n  region    {}\n  prefix    {}\n"
        "  key hint  {}",
        destination.armed, inline_value(destination.bucket.value_or("no bucket")),
        inline_value(destination.endpoint.value_or("the default endpoint")),
        inline_value(destination.region.value_or("none")), inline_value(destination.prefix.value_or("no prefix")),
        inline_value(destination.accessKeyHint.value_or("no key hint")));
}

std::string access_key_hint(std::string_view access_key_id) {
    const std::size_t count = utf8::count_code_points(access_key_id);
    if (count <= 4) return std::string(access_key_id);
    return std::string(access_key_id.substr(utf8::byte_offset_of(access_key_id, count - 4)));
}

std::string describe_backup_destination(const DestinationChange& change) {
    return fmt::format("Point this company's backups at {} in {} ({}){}, using key {}{}.", change.bucket,
                       change.region, change.endpoint,
                       change.prefix.empty() ? std::string() : fmt::format(", under {}/", change.prefix),
                       access_key_hint(change.access_key_id),
                       change.arm ? ", and start copying to it" : ", left disarmed");
}

}  // namespace harbrix
