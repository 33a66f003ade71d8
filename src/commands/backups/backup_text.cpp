/*
 * Turns backup data already held in memory into plain text for people, with no I/O of its own. The
 * status, request and destination renderers each take one record and put fixed wording where an
 * optional value is absent. The status text delegates its bucket line to a helper, and the change
 * description shortens the key id through the same hint function that callers can use directly. No
 * state is shared, so calls may come in any order.
 */
#include "commands/backups/backup_text.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "json/write_record.hpp"

namespace harbrix {
namespace backups_backup_text {
namespace {

// The word the human text shows, which is not the wire word.
std::string_view request_status_text(api::BackupRequestStatus status) {
    // With no default case, compilers that check enum switches can point out a newly added status
    // that lacks a word here.
    switch (status) {
        case api::BackupRequestStatus::running: return "in progress";
        case api::BackupRequestStatus::completed: return "complete";
        case api::BackupRequestStatus::failed: return "failed";
        case api::BackupRequestStatus::pending: return "queued";
        case api::BackupRequestStatus::cancelled: return "cancelled";
    }
    // Reached only when the value matches none of the listed enumerators, for example after a cast
    // from an integer.
    return "unknown";
}

Text own_bucket_line(const std::optional<api::HostingBackupDestinationCopyData>& copy) {
    if (!copy) return "own bucket   not configured; backups are written to the platform's bucket only";
    // An empty failure string counts as no failure, so the line never ends in a bare "failure:"
    // label.
    if (copy->failure && !copy->failure->empty()) {
        return text::format("own bucket   {}  failure: {}", copy->state, *copy->failure);
    }
    return text::format("own bucket   {}", copy->state);
}

}  // namespace
}  // namespace backups_backup_text

Text render_backup_status(const api::HostingBackupStatusData& status) {
    using namespace backups_backup_text;
    Text text = text::format("Recovery: {}\nLast success: {}\n{}", status.recovery,
                             status.lastSuccessAt.value_or("never"), own_bucket_line(status.clientCopy));
    // Later pieces start with their own newline because the header's format adds none at the end.
    if (status.tracks.empty()) return text + "\nNo backup tracks recorded.";
    text += text::format("\nTracks ({}):", status.tracks.size());
    for (const api::HostingBackupTrackData& track : status.tracks) {
        text += text::format("\n  {}  {}  {}  last success {}  {}", track.name, track.kind,
                             track.application.value_or("the environment"), track.lastSuccessAt.value_or("never"),
                             track.detail);
    }
    return text;
}

Text render_backup_request(const api::HostingBackupRequestData& request) {
    using namespace backups_backup_text;
    Text text = text::format("request  {}  {}\n  asked {}  finished {}", request.uuid,
                             request_status_text(request.status), request.requestedAt,
                             request.completedAt.value_or("not yet"));
    if (request.failureReason) text += text::format("\n  {}", *request.failureReason);
    return text;
}

Text render_backup_destination(const api::HostingBackupDestinationData& destination) {
    // Returns before any optional field is read, so leftover values in an unconfigured record are
    // not shown.
    if (!destination.configured) return "Own backup bucket: not configured.";
    return text::format(
        "Own backup bucket: configured  armed: {}\n  bucket    {}\n  endpoint  {}\n  region    {}\n  prefix    {}\n"
        "  key hint  {}",
        destination.armed, destination.bucket.value_or("no bucket"),
        destination.endpoint.value_or("the default endpoint"), destination.region.value_or("none"),
        destination.prefix.value_or("no prefix"), destination.accessKeyHint.value_or("no key hint"));
}

std::string access_key_hint(std::string_view access_key_id) {
    const std::size_t count = utf8::count_code_points(access_key_id);
    // Also keeps the unsigned subtraction below from wrapping around for short ids.
    if (count <= 4) return std::string(access_key_id);
    // Counts in code points, then cuts at a byte offset, so a multi-byte character is not split.
    // For "ABCDEF12" the count is 8, the cut falls at code point 4, and "EF12" remains.
    return std::string(access_key_id.substr(utf8::byte_offset_of(access_key_id, count - 4)));
}

Text describe_backup_destination(const DestinationChange& change) {
    // The slash after the prefix is added here: "nightly" reads ", under nightly/", while an empty
    // prefix drops the whole clause.
    return text::format("Point this company's backups at {} in {} ({}){}, using key {}{}.", change.bucket,
                        change.region, change.endpoint,
                        change.prefix.empty() ? std::string() : fmt::format(", under {}/", change.prefix),
                        access_key_hint(change.access_key_id),
                        change.arm ? ", and start copying to it" : ", left disarmed");
}

}  // namespace harbrix
