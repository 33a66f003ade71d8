// The cost of one generated operation call against a local server, beside a bare libcurl GET
// of the same URL on a reused handle, in the same run, reported as a ratio.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <netinet/tcp.h>

#include <cstdio>
#include <map>
#include <string>

#include "api/client/frame.hpp"
#include "loopback_server.hpp"
#include "ratio_reporter.hpp"

namespace {

// Two benchmarks fetch the same small JSON answer from one in-process server, which starts on
// first use and is shared by both. One goes through client::call and gets a typed ThingData; the
// other drives a raw easy handle that only gathers the bytes. main passes both function names to
// run_with_ratio, which looks up their times by those strings, so a renamed benchmark must be
// renamed there too.
struct ThingData {
    std::string name;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(ThingData, (), (name, uuid))

using ThingShow = harbrix::client::Operation<"thing.show", harbrix::client::Method::Get,
                                             "/c/{company}/things/{thingUuid}",
                                             harbrix::client::Ok<ThingData, 200>>;

constexpr const char* kBody =
    R"({"name":"a thing with a name","uuid":"0f8fad5b-d9cb-469f-a165-70867728950e"})";

// Small answers on a kept-alive connection: without TCP_NODELAY, delayed acknowledgements would
// dominate both measurements.
harbrix::bench::LoopbackServer& server() {
    static harbrix::bench::LoopbackServer instance([](httplib::Server& routes) {
        // Must equal the path both benchmarks request: "acme" and "t1" put into the operation's
        // template, under /api/v1.
        routes.Get(R"(/api/v1/c/acme/things/t1)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kBody, "application/json");
        });
        routes.set_socket_options([](int socket) {
            int yes = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
    });
    return instance;
}

void BM_OperationCall(benchmark::State& state) {
    auto client = harbrix::default_api_client(*harbrix::build_http_client());
    client.base_url = server().base() + "/api/v1";
    client.token = "bench-token";
    for (auto _ : state) {
        // The arguments fill the placeholders, giving /c/acme/things/t1 after base_url.
        auto thing = harbrix::client::call<ThingShow>(client, {"acme", "t1"});
        if (!thing.ok()) {
            state.SkipWithError("the call failed");
            break;
        }
        benchmark::DoNotOptimize(thing->uuid);
    }
}

// libcurl takes any return other than the byte count it handed over as a write error and ends the
// transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

void BM_BareCurlGet(benchmark::State& state) {
    harbrix::http::global_init();
    CURL* easy = curl_easy_init();
    std::string url = server().base() + "/api/v1/c/acme/things/t1";
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    // libcurl keeps this pointer, not a copy, so body must outlive every transfer on the handle.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        // Without this each iteration would append to the previous answer.
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("the GET failed");
            break;
        }
        benchmark::DoNotOptimize(body);
    }
    curl_easy_cleanup(easy);
}

BENCHMARK(BM_OperationCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCurlGet)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The numerator comes first: 150 us against 100 us prints 1.50.
    return harbrix::bench::run_with_ratio(argc, argv, "operation call / bare libcurl GET", "BM_OperationCall", "BM_BareCurlGet");
}
