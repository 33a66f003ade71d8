#pragma once
// The intake a recovery confirmation sends back: taken from the reviewed intake as the platform
// measured it and read again here, so that only a restore or a reset, an import named by a
// well-formed UUID and the preserved files this client knows are ever confirmed. Everything
// else of the reviewed intake passes unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// Unlike a recovery's own action, a confirmation never starts a URL repair.
enum class ConfirmHostingApplicationRecoveryRequestIntakeAction : std::uint8_t { restore, reset };
constexpr auto wire_words(ConfirmHostingApplicationRecoveryRequestIntakeAction) {
    return json::words("restore", "reset");
}

// The files a restore may keep from the current data.
enum class ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDbPreserveFiles : std::uint8_t {
    hosting_admin_password_version,
    hosting_db_password_version,
    hosting_stats_php,
    well_known,
};
constexpr auto wire_words(ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDbPreserveFiles) {
    return json::words(".hosting-admin-password-version", ".hosting-db-password-version",
                       "hosting-stats.php", ".well-known");
}

struct ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDb {
    std::optional<std::vector<std::string>> excludedUploads;
    std::optional<std::vector<ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDbPreserveFiles>>
        preserveFiles;
    std::optional<std::vector<std::string>> removePlugins;
    std::optional<std::vector<std::string>> replacedUploads;
    friend bool operator==(const ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDb&,
                           const ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDb&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDb, (),
                      (excludedUploads, preserveFiles, removePlugins, replacedUploads))

// The identifiers other than `importUuid` and the retention time stay the API's text. The
// reviewed intake names no import as null, and the platform is sent that null back: `importUuid`
// keeps absent, null and a UUID apart. The last two members may be left off a short array form.
struct ConfirmHostingApplicationRecoveryRequestIntake {
    ConfirmHostingApplicationRecoveryRequestIntakeAction action =
        ConfirmHostingApplicationRecoveryRequestIntakeAction::restore;
    std::string applicationName;
    std::string applicationUuid;
    std::optional<std::string> archiveSha256;
    std::string companyName;
    std::optional<ConfirmHostingApplicationRecoveryRequestIntakeCurrentDataInnoDb> currentDataInnoDb;
    std::string environmentUuid;
    std::string format;
    json::Tristate<json::Uuid> importUuid;
    std::optional<std::string> inputLocation;
    std::optional<std::string> inputObjectKey;
    std::optional<std::string> inputTreeSha256;
    std::optional<std::string> phpVersion;
    std::optional<std::string> recordedSha256;
    std::optional<std::string> retentionExpiresAt;
    std::string retentionOwner;
    json::Defaulted<std::optional<std::string>> sourceVersion;
    json::Defaulted<std::optional<std::string>> tablePrefix;
    friend bool operator==(const ConfirmHostingApplicationRecoveryRequestIntake&,
                           const ConfirmHostingApplicationRecoveryRequestIntake&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfirmHostingApplicationRecoveryRequestIntake, (),
                      (action, applicationName, applicationUuid, archiveSha256, companyName,
                       currentDataInnoDb, environmentUuid, format, importUuid, inputLocation,
                       inputObjectKey, inputTreeSha256, phpVersion, recordedSha256,
                       retentionExpiresAt, retentionOwner, sourceVersion, tablePrefix))

// The failure's message is the first rule the value broke.
Result<ConfirmHostingApplicationRecoveryRequestIntake>
convert_value_to_confirm_hosting_application_recovery_request_intake(const json::Json& value);

}  // namespace harbrix::api
