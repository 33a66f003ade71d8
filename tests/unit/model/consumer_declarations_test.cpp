/*
 * Checks the reading of consumer declaration listings and of some records that belong to them. One
 * golden pair fixes a full listing and its printed form, and a table then runs small inputs
 * through a reader and compares the outcome text. Most rows go through the whole listing, while
 * the recipe, link variable and role records are read directly to keep their inputs short.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/hosting/consumer_declarations.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace consumer_declarations_test {
namespace {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

TEST(ConsumerDeclarations, AListingReadsAndPrintsTheGoldenDocument) {
    EXPECT_TRUE(golden::expect_golden<record_checks::read_body<api::HostingConsumerDeclarationListingData>>(
        "consumer_declarations_answer.json", "consumer_declarations_pretty.json"));
}

// Gives the listing reader a short name, as many rows of the table below use it.
std::string read_listing(std::string_view body) {
    return record_checks::read_outcome<api::HostingConsumerDeclarationListingData>(body);
}

// Records may be written as arrays, with values in declared order. In the first row that does so,
// null stands seventh, after two strings and four lists, where a list is required. The recipe rows
// hold twelve values; the one that drops the closing "s" has 11 and is refused for its length.
const FailureCase failures[] = {
    {R"({"declarations":[],"refusals":[]})", read_listing, "ok"},
    {R"({"declarations":[["k","l",[],[],[],[],null]],"refusals":[]})", read_listing, "invalid type: null, expected a sequence"},
    {R"({"declarations":[{"consumerKey":"k","label":"l","links":[],"platformRoles":[],"roles":[],"services":[]}],"refusals":[]})", read_listing, "missing field `variables`"},
    {R"({"declarations":[],"refusals":[{"consumerKey":"k"}]})", read_listing, "missing field `reason`"},
    {R"({"declarations":[]})", read_listing, "missing field `refusals`"},
    {R"([[],"/h","i","ik","k","l",80.0,[],"/r",[],[],"s"])", read_outcome<HostingPrivateServiceRecipeData>, "invalid type: floating point `80.0`, expected i64"},
    {R"([[],"/h","i","ik","k","l","80",[],"/r",[],[],"s"])", read_outcome<HostingPrivateServiceRecipeData>, "invalid type: string \"80\", expected i64"},
    {R"([[],"/h","i","ik","k","l",80,[],"/r",[],[]])", read_outcome<HostingPrivateServiceRecipeData>, "invalid length 11, expected struct HostingPrivateServiceRecipeData with 12 elements"},
    {R"({"deliveredName":"N","present":true,"secret":"yes","slot":"s"})", read_outcome<HostingConsumerLinkVariableData>, "invalid type: string \"yes\", expected a boolean"},
    {R"({"key":"k","platformRoles":["a"],"new":{"deep":[[[[{}]]]]}})", read_outcome<HostingConsumerConventionsRoleData>, "ok"},
    {R"({"declarations":[],"refusals":[]} [])", read_listing, "trailing characters"},
};

TEST(ConsumerDeclarations, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace
}  // namespace consumer_declarations_test
}  // namespace harbrix
