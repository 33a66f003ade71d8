// Must not compile: a credential written into an answer value, even from a record that does not
// say it holds a secret. The test tree compiles this file alone and expects the refusal.

#include "json/write_record.hpp"
#include "model/operator/impersonation.hpp"

namespace harbrix {

struct CarelessCopy {
    json::SecretText accessToken;
};
BOOST_DESCRIBE_STRUCT(CarelessCopy, (), (accessToken))

json::Json leak(const api::ImpersonationTokenData& token) {
    return json::to_json_value(CarelessCopy{token.accessToken});
}

}  // namespace harbrix
