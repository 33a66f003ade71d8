#pragma once
// The request bodies of the portable-site calls. The pattern travels as the file's whole text;
// bindings and consents are left out of a body when no bindings file gave them.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/hosting/portable_site.hpp"

namespace harbrix::api {

struct PreviewPortableSiteRequest {
    std::optional<PortableSiteBindingsData> bindings;
    std::optional<PortableSiteConsentsData> consents;
    std::int64_t desiredGeneration = 0;  // the environment's, as read just before
    std::string document;
};
BOOST_DESCRIBE_STRUCT(PreviewPortableSiteRequest, (),
                      (bindings, consents, desiredGeneration, document))

// The body of prepare and confirm: the pattern with the review it was recorded against.
struct PortableSiteReviewRequest {
    std::optional<PortableSiteBindingsData> bindings;
    std::optional<PortableSiteConsentsData> consents;
    std::int64_t desiredGeneration = 0;
    std::string document;
    std::int64_t expiresAt = 0;
    std::string previewHash;
};
BOOST_DESCRIBE_STRUCT(PortableSiteReviewRequest, (),
                      (bindings, consents, desiredGeneration, document, expiresAt, previewHash))

struct ExportPortableSiteRequest {
    PortableSiteExportSelectionData selection;
};
BOOST_DESCRIBE_STRUCT(ExportPortableSiteRequest, (), (selection))

}  // namespace harbrix::api
