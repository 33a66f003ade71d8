// The readers of a file import's start and old-host connection: UUIDs in their standard forms
// and the secret copy.

#include <gtest/gtest.h>

#include <string>

#include "commands/files_import/import_inputs.hpp"

namespace harbrix {
namespace import_inputs_test {
namespace {

TEST(ImportInputs, UuidsInEveryStandardForm) {
    const std::string canonical = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";
    for (const std::string& text : {canonical, " " + canonical + "\t", std::string("0B6F7C1E3D2A4C559A0E5F1D2C3B4A59"),
                                   "{" + canonical + "}", "urn:uuid:" + canonical}) {
        auto uuid = parse_uuid_value_named(text, "--application");
        ASSERT_TRUE(uuid) << text;
        EXPECT_EQ(uuid->to_string(), canonical);
    }
    auto bad = parse_uuid_value_named(" nope ", "the connection");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.failure().message, "the connection must be a uuid (got \" nope \").");
    EXPECT_EQ(bad.failure().exit_kind, ExitKind::Unusable);
}

TEST(ImportInputs, TheSecretCopyHoldsTheSecretWithRoomToSpare) {
    const std::string copy = copy_secret_text("pw");
    EXPECT_EQ(copy, "pw");
    EXPECT_GE(copy.capacity(), 256u);
    EXPECT_EQ(copy_secret_text(std::string(300, 'k')), std::string(300, 'k'));
}

}  // namespace
}  // namespace import_inputs_test
}  // namespace harbrix
