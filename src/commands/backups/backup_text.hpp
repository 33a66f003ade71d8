#pragma once
// The texts of an environment's backup status, of one fresh backup request and of the
// company's own backup destination.

#include <string>
#include <string_view>

#include "model/hosting/backups.hpp"
#include "output/text.hpp"

namespace harbrix {

// Recovery, last success, the own-bucket line, then the tracks (or that there are none).
Text render_backup_status(const api::HostingBackupStatusData& status);
// Two lines, and a third with the failure reason when there is one.
Text render_backup_request(const api::HostingBackupRequestData& request);
// One line when nothing is configured, else six.
Text render_backup_destination(const api::HostingBackupDestinationData& destination);

// The last four characters (Unicode scalar values) of an access key id, or all of it.
std::string access_key_hint(std::string_view access_key_id);

struct DestinationChange {
    std::string_view endpoint;  // as typed, untrimmed
    std::string_view bucket;
    std::string_view region;
    std::string_view access_key_id;
    std::string_view prefix;  // trimmed; empty for none
    bool arm = false;
};
// "Point this company's backups at {bucket} in {region} ({endpoint})[, under {prefix}/], using
// key {hint}{arming}." The secret key is never part of it.
Text describe_backup_destination(const DestinationChange& change);

}  // namespace harbrix
