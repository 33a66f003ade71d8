#pragma once
// The texts of an environment's database identities and their writes: a database
// write's outcome, a retirement record and its state line, the retirement review, the review of
// an import into an application's database, and the check of the PostgreSQL extensions a new
// database asks for.

#include <string>
#include <vector>

#include "core/result.hpp"
#include "model/databases/database_writes.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// The database's eight lines: name and uuid, engine, server, user, config key, owner, consumers
// and retirement. A grant names a consumer only when it carries both texts it needs.
Text render_database_lines(const api::HostingDatabaseData& database);
// "Would: ..." for a dry run; the description and the database's lines when sent.
Text render_database_record(const WriteOutcome<api::HostingDatabaseData>& outcome);

// The status, then "requested {}", "applied {}" and "failure: {}" for the members present, joined
// by two spaces.
Text render_retirement_state(const api::HostingDatabaseRetirementData& retirement);

// Nine lines: the heading, the labelled values, and the blocked reason or "  not blocked".
Text render_database_retirement_review(const api::HostingDatabaseRetirementReviewData& review);

// Six lines without heading: target, engines, size against quota, tables, what is replaced, and
// the digest to confirm with or why the import is blocked.
Text render_database_import_review(const api::HostingDatabaseImportReviewData& review);

// The extensions named in order, duplicates kept. The first name that is not one the platform
// preloads is refused, and the names after it are not looked at.
Result<std::vector<api::PostgresExtension>> parse_postgres_extensions(const std::vector<std::string>& names);

}  // namespace harbrix
