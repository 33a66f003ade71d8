#pragma once
// The human text of the records the application commands print: the application itself, its
// cache settings, its staged sources and imports, SSH sources, path routes and
// the outcome of a build write. Each returns its text without a final line feed.

#include <string>
#include <string_view>

#include "model/applications/application_record.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/routes.hpp"
#include "model/applications/source_uploads.hpp"
#include "model/connections/repository_selection.hpp"
#include "model/hosting/caches.hpp"
#include "model/shared/application_import.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Six lines: name and uuid, environment, revision, runtime version, database, domains.
Text render_application_summary(const api::HostingApplicationData& application);
// The description, then the summary of the application the write answered with.
Text render_application_write_outcome(const WriteOutcome<api::HostingApplicationData>& outcome);
Text render_application_cache_settings(const api::HostingHttpCacheData& cache);

// Sizes as format_byte_size writes them.
Text render_source_upload(const api::HostingSourceUploadData& upload);
// The server's own public host key is left out: its fingerprint is what a person compares.
Text render_ssh_source(const api::HostingSshSourceConnectionData& source);
Text render_application_import(const api::HostingApplicationImportData& import_record);
// Paths are padded to the longest path of the page, counted in the columns they take, so the
// arrows line up.
Text render_application_routes(const api::HostingApplicationRoutePageData& page);

// Whom a build is addressed through: what `application build-log` needs besides the build.
struct BuildAddress {
    std::string_view company;
    std::string_view environment;
    std::string_view application;
};

// The description, the build's line, and why it failed with the command that reads its output.
Text render_build_write_outcome(const WriteOutcome<api::HostingBuildData>& outcome, const BuildAddress& address);

}  // namespace harbrix
