#pragma once
// The operator terms a company is offered, with its position towards them.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/compliance/operator_terms.hpp"

namespace harbrix::api {

struct OperatorTermsDocumentData {
    ComplianceOperatorTermsData position;
    std::optional<std::string> text;  // the terms on offer
    friend bool operator==(const OperatorTermsDocumentData&, const OperatorTermsDocumentData&) = default;
};
BOOST_DESCRIBE_STRUCT(OperatorTermsDocumentData, (), (position, text))

}  // namespace harbrix::api
