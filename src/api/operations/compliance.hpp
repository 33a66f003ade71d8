#pragma once
// The compliance operations: a company's checklist and its ticks, operator terms, generated
// documents and the evidence archive, scans, security notices, the member's own calendar feed
// and reminder email, what is upcoming, and the public key that verifies evidence archives
// (under the API base, outside every company, sent without a token).

#include "api/client/operation_names.hpp"
#include "model/compliance/checklist.hpp"
#include "model/compliance/records.hpp"
#include "model/compliance/upcoming.hpp"
#include "model/operator/operator_terms.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using ComplianceEvidenceSigningKey =
    Operation<"compliance.evidence-signing-key", Method::Get, "/compliance/evidence-signing-key",
              Ok<api::ComplianceEvidenceSigningKeyData, 200>, Errors<>>;

using ComplianceChecklistShow =
    Operation<"compliance.checklist.show", Method::Get, "/c/{company}/compliance/checklist",
              Ok<api::ComplianceChecklistData, 200>, Errors<Message<401>, Message<403>>>;

using ComplianceChecklistTick =
    Operation<"compliance.checklist.tick", Method::Put, "/c/{company}/compliance/checklist/items/{item}",
              Ok<api::ComplianceChecklistData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::ComplianceChecklistTickRequest>>;

using ComplianceOperatorTermsShow =
    Operation<"compliance.operator-terms.show", Method::Get, "/c/{company}/compliance/operator-terms",
              Ok<api::OperatorTermsDocumentData, 200>, Errors<Message<401>, Message<403>>>;

using ComplianceOperatorTermsAccept =
    Operation<"compliance.operator-terms.accept", Method::Post, "/c/{company}/compliance/operator-terms/acceptances",
              Ok<api::OperatorTermsDocumentData, 200, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ComplianceOperatorTermsAcceptRequest>>;

using ComplianceDocumentsShow =
    Operation<"compliance.documents.show", Method::Get, "/c/{company}/compliance/documents/{document}",
              Ok<api::ComplianceDocumentData, 200>, Errors<Message<401>, Message<403>, Message<404>>,
              Query<"format">>;

using ComplianceEvidenceExport =
    Operation<"compliance.evidence.export", Method::Get, "/c/{company}/compliance/evidence",
              Ok<api::ComplianceDocumentData, 200>, Errors<Message<401>, Message<403>, Message<404>>,
              Query<"from", "until">>;

using ComplianceScansIndex =
    Operation<"compliance.scans.index", Method::Get, "/c/{company}/compliance/scans",
              Ok<api::ComplianceScanListData, 200>, Errors<Message<401>, Message<403>>>;

// Queues the scans; they run later on the platform.
using ComplianceScansStore =
    Operation<"compliance.scans.store", Method::Post, "/c/{company}/compliance/scans", Ok<api::MessageData, 202>,
              Errors<Message<401>, Message<403>>>;

using ComplianceSecurityCompromisesIndex =
    Operation<"compliance.security-compromises.index", Method::Get, "/c/{company}/compliance/security-compromises",
              Ok<api::ComplianceCompromiseListData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

using ComplianceCalendarFeedShow =
    Operation<"compliance.calendar-feed.show", Method::Get, "/c/{company}/compliance/calendar-feed",
              Ok<api::ComplianceCalendarFeedStateData, 200>, Errors<Message<401>, Message<403>>>;

// Any earlier feed of the member for the company stops working.
using ComplianceCalendarFeedIssue =
    Operation<"compliance.calendar-feed.issue", Method::Post, "/c/{company}/compliance/calendar-feed",
              Ok<api::ComplianceCalendarFeedIssuedData, 200, 201>, Errors<Message<401>, Message<403>>>;

using ComplianceCalendarFeedRevoke =
    Operation<"compliance.calendar-feed.revoke", Method::Delete, "/c/{company}/compliance/calendar-feed/{feedUuid}",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>>>;

using ComplianceReminderEmailsUpdate =
    Operation<"compliance.reminder-emails.update", Method::Put, "/c/{company}/compliance/reminder-emails",
              Ok<api::ComplianceCalendarFeedStateData, 200>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::ComplianceReminderEmailsRequest>>;

using ComplianceUpcomingIndex =
    Operation<"compliance.upcoming.index", Method::Get, "/c/{company}/compliance/upcoming",
              Ok<api::ComplianceUpcomingData, 200>, Errors<Message<401>, Message<403>>>;

using ComplianceOperations =
    OperationList<ComplianceEvidenceSigningKey, ComplianceChecklistShow, ComplianceChecklistTick,
                  ComplianceOperatorTermsShow, ComplianceOperatorTermsAccept, ComplianceDocumentsShow,
                  ComplianceEvidenceExport, ComplianceScansIndex, ComplianceScansStore,
                  ComplianceSecurityCompromisesIndex, ComplianceCalendarFeedShow, ComplianceCalendarFeedIssue,
                  ComplianceCalendarFeedRevoke, ComplianceReminderEmailsUpdate, ComplianceUpcomingIndex>;

}  // namespace harbrix::operations
