// The HTTP API in process, on a free port: every bundled example gives over /api/run the numbers
// of the command line and of a run of the same input in memory; requests that cannot be served
// get their documented status and a JSON error, and the server goes on serving; a run over the
// time limit answers 504, a full queue 503; many clients at once all get their own results.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <latch>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli.hpp"
#include "model/model_document.hpp"
#include "results/provenance.hpp"
#include "results/run_result.hpp"
#include "server/examples.hpp"
#include "server/result_json.hpp"
#include "server/web_server.hpp"
#include "support/cli_run.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A server on a free port of 127.0.0.1, stopped with the object.
class TestServer {
public:
    explicit TestServer(server::ServerOptions options = {}) : server_(withFreePort(std::move(options))) {
        std::string why;
        bound_ = server_.bind(why);
        if (bound_) server_.start();
    }
    bool bound() const { return bound_; }
    server::WebServer& server() { return server_; }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server_.port());
        c.set_read_timeout(30, 0);
        return c;
    }

private:
    static server::ServerOptions withFreePort(server::ServerOptions o) {
        o.port = 0;
        return o;
    }
    server::WebServer server_;
    bool bound_ = false;
};

struct Answer {
    int status = 0;
    json doc;
};

Answer post(httplib::Client& c, const char* path, const std::string& body) {
    const auto res = c.Post(path, body, "application/json");
    if (!res) return {};
    return {res->status, json::parse(res->body, nullptr, false)};
}

Answer get(httplib::Client& c, const char* path) {
    const auto res = c.Get(path);
    if (!res) return {};
    return {res->status, json::parse(res->body, nullptr, false)};
}

std::string runBody(const std::string& input) { return json{{"input", input}}.dump(); }

// The server answers a version request, a check and (unless its time limit is too short for
// one on a busy machine) a run.
void expectServing(httplib::Client& c, bool withRun = true) {
    EXPECT_EQ(get(c, "/api/version").status, 200);
    const Answer check = post(c, "/api/check", runBody("MERVIK6\n"));
    EXPECT_EQ(check.status, 200);
    EXPECT_TRUE(check.doc["findings"].is_array());
    if (!withRun) return;
    const Answer run = post(c, "/api/run", runBody(testing::readFile(MERVIK_EXAMPLES "/pipe_pile_soft_clay.lp6")));
    EXPECT_EQ(run.status, 200);
    EXPECT_EQ(run.doc["code"], 0);
}

void expectError(const Answer& a, int status, const std::string& part) {
    EXPECT_EQ(a.status, status);
    ASSERT_TRUE(a.doc.is_object()) << "no JSON error body";
    EXPECT_EQ(a.doc["error"]["status"], status);
    EXPECT_NE(a.doc["error"]["message"].get<std::string>().find(part), std::string::npos) << a.doc.dump();
}

TEST(WebApi, BundleHoldsEveryExampleOfTheSourceTree) {
    std::map<std::string, std::string> files;
    for (const auto& [dir, prefix] : {std::pair{MERVIK_EXAMPLES, "examples/"}, std::pair{MERVIK_DOCS "/examples", "docs/examples/"}})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".lp6") files[prefix + entry.path().filename().string()] = testing::readFile(entry.path());
    std::map<std::string, std::string> bundled;
    for (const server::EmbeddedFile& f : server::bundledExamples()) bundled[std::string(f.name)] = std::string(f.text);
    EXPECT_EQ(bundled, files);
}

// A number of the command line's lines ("max moment 721.4 kip-ft") against a value of the
// document: the lines show four significant digits.
void expectShown(const std::string& line, const std::string& label, const json& value, const std::string& unit) {
    const std::regex pattern(label + " (-?[0-9.]+) " + std::regex_replace(unit, std::regex(R"([\^\-/])"), R"(\$&)"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, pattern)) << label << " in " << line;
    const double shown = std::stod(m[1]);
    const double v = value.get<double>();
    EXPECT_NEAR(shown, v, std::max(5e-4 * std::fabs(v), 1e-6)) << line;
}

TEST(WebApi, EveryBundledExampleGivesTheNumbersOfTheCommandLine) {
    TestServer s;
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    const testing::TempDir out;
    for (const server::EmbeddedFile& f : server::bundledExamples()) {
        SCOPED_TRACE(std::string(f.name));
        const std::string input(f.text);
        const Answer a = post(c, "/api/run", runBody(input));
        ASSERT_EQ(a.status, 200);
        // The document is that of a run of the same input in memory, value for value.
        const results::RunResult run(mervik_run_text(input.data(), input.size(), "input.lp6", 0));
        EXPECT_EQ(a.doc, server::resultJson(run.get()));

        // And the command line's lines show the same numbers.
        const fs::path file = out / fs::path(std::string(f.name)).filename().string();
        {
            std::ofstream(file, std::ios::binary) << input;
        }
        const testing::CliOutcome cli = testing::runCli("run " + file.string() + " --out " + out.path().string());
        EXPECT_EQ(testing::lastLine(cli.out), "MGO returned " + std::to_string(a.doc["code"].get<int>()));
        const json& u = a.doc["units"];
        int compared = 0;
        for (const json& row : a.doc["summary"]) {
            const std::regex start("^(LRFD load case|Load case) " + std::to_string(row["loadCase"].get<int>()) + ": .*$",
                                   std::regex::multiline);
            std::smatch m;
            if (!std::regex_search(cli.out, m, start)) continue;
            const std::string line = m[0];
            expectShown(line, "head deflection", row["headDeflection"], u["deflection"]);
            expectShown(line, "max moment", row["maxMoment"], u["moment"]);
            expectShown(line, "max shear", row["maxShear"], u["shear"]);
            ++compared;
        }
        EXPECT_EQ(compared, static_cast<int>(a.doc["summary"].size()));
    }
}

TEST(WebApi, CheckVersionAndExamples) {
    TestServer s;
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    const std::string bad = testing::fixture("bad_inputs/api_sand_negative_unit_weight.lp6");
    const Answer check = post(c, "/api/check", runBody(bad));
    ASSERT_EQ(check.status, 200);
    const InputFindings findings = cli::inspectInput(bad);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(check.doc["findings"], server::findingsJson(findings));

    const Answer version = get(c, "/api/version");
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.doc["version"], results::mervikVersion());

    const Answer list = get(c, "/api/examples");
    ASSERT_EQ(list.status, 200);
    EXPECT_EQ(list.doc["examples"].size(), server::bundledExamples().size());
    const Answer one = get(c, "/api/examples/examples/pipe_pile_soft_clay.lp6");
    ASSERT_EQ(one.status, 200);
    EXPECT_EQ(one.doc["input"], testing::readFile(MERVIK_EXAMPLES "/pipe_pile_soft_clay.lp6"));
    EXPECT_EQ(one.doc["title"], "Steel pipe pile in soft clay, pile-head shear with axial thrust");
}

// Requests that cannot be served: each its status and a JSON error; the server goes on.
TEST(WebApi, RefusedRequestsAnswerJsonErrors) {
    server::ServerOptions o;
    o.maxBodyBytes = 64 * 1024;
    TestServer s(o);
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    const std::string input = testing::readFile(MERVIK_EXAMPLES "/pipe_pile_soft_clay.lp6");
    struct Case {
        const char* path;
        std::string body;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"/api/run", "{\"input\": \"MERVIK6", 400, "not valid JSON"},
        {"/api/run", "[1, 2]", 400, "JSON object"},
        {"/api/run", json{{"input", input}, {"colour", "red"}}.dump(), 400, "unknown field \"colour\""},
        {"/api/check", json{{"inputs", input}}.dump(), 400, "unknown field \"inputs\""},
        {"/api/run", json{{"input", 42}}.dump(), 400, "must be a string"},
        {"/api/run", json{{"report", true}}.dump(), 400, "missing"},
        {"/api/run", json{{"input", input}, {"report", "yes"}}.dump(), 400, "true or false"},
        {"/api/run", json{{"model", 42}}.dump(), 400, "must be an object"},
        {"/api/run", json{{"model", json::object()}}.dump(), 400, "the model document: "},
        {"/api/run", json{{"model", json::object()}, {"input", input}}.dump(), 400, "not both"},
        {"/api/convert", json{{"text", input}}.dump(), 400, "unknown field \"text\""},
        {"/api/pushover", json{{"input", input}, {"loadCase", 0}}.dump(), 400, "\"loadCase\" must be a whole number"},
        {"/api/pushover", json{{"input", input}, {"steps", 2.5}}.dump(), 400, "\"steps\" must be a whole number"},
        {"/api/run", json{{"input", std::string(70 * 1024, ' ')}}.dump(), 413, "larger than"},
        {"/api/nothing", "{}", 404, "no such resource"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.body.substr(0, 40));
        expectError(post(c, k.path, k.body), k.status, k.says);
        expectServing(c);
    }
    // Names of examples are looked up, never opened as paths.
    expectError(get(c, "/api/examples/../../CMakeLists.txt"), 404, "no bundled example");
    expectError(get(c, "/api/examples/%2Fetc%2Fpasswd"), 404, "no bundled example");
    // No page folder: no file of the server is served.
    EXPECT_EQ(get(c, "/CMakeLists.txt").status, 404);
    // An input the engine refuses is a run that ended with an error, not a failed request.
    const Answer refused = post(c, "/api/run", runBody(testing::fixture("bad_inputs/load_type_zero.lp6")));
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.doc["outcome"], "error");
    EXPECT_FALSE(refused.doc["error"]["text"].get<std::string>().empty());
    // A name is reduced to its last part.
    const Answer named = post(c, "/api/run", json{{"input", input}, {"name", "../../etc/pile.lp6"}, {"report", true}}.dump());
    ASSERT_EQ(named.status, 200);
    EXPECT_EQ(named.doc["report"].get<std::string>().find("etc/pile.lp6"), std::string::npos);
    EXPECT_NE(named.doc["report"].get<std::string>().find("pile.lp6"), std::string::npos);
}

// Every bundled example converted to a model document and run as one gives the results of its
// input text; the document converted back is the input text the model code writes.
TEST(WebApi, ModelDocumentsRunAsTheirInputText) {
    TestServer s;
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    int converted = 0;
    for (const server::EmbeddedFile& f : server::bundledExamples()) {
        SCOPED_TRACE(std::string(f.name));
        const std::string input(f.text);
        const Answer toModel = post(c, "/api/convert", runBody(input));
        model::Document expected;
        std::string why;
        if (!model::documentFromInput(input, expected, why)) {
            // An input a document cannot name is refused with the converter's reason.
            expectError(toModel, 400, why);
            continue;
        }
        ASSERT_EQ(toModel.status, 200) << toModel.doc.dump();
        EXPECT_EQ(toModel.doc["model"], json(expected));
        // The document's fields in their order (ordered documents compare in order).
        const auto raw = c.Post("/api/convert", runBody(input), "application/json");
        ASSERT_TRUE(raw);
        EXPECT_EQ(model::Document::parse(raw->body)["model"], expected);
        ++converted;

        const Answer fromModel = post(c, "/api/run", json{{"model", toModel.doc["model"]}}.dump());
        const Answer fromText = post(c, "/api/run", runBody(input));
        ASSERT_EQ(fromModel.status, 200);
        EXPECT_EQ(fromModel.doc, fromText.doc);

        std::string text;
        ASSERT_TRUE(model::inputFromDocument(expected, text, why)) << why;
        const Answer back = post(c, "/api/convert", json{{"model", toModel.doc["model"]}}.dump());
        ASSERT_EQ(back.status, 200);
        EXPECT_EQ(back.doc["input"], text);
        // The check reads the same text.
        const Answer check = post(c, "/api/check", json{{"model", toModel.doc["model"]}}.dump());
        ASSERT_EQ(check.status, 200);
        EXPECT_EQ(check.doc["findings"], server::findingsJson(cli::inspectInput(text)));
    }
    EXPECT_GE(converted, 10);
}

// A document that is not a model is refused with the path of the wrong value, on every
// endpoint that reads one, and the server serves on.
TEST(WebApi, BadModelDocumentsNameThePathOfTheWrongValue) {
    TestServer s;
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    const Answer good = post(c, "/api/convert", runBody(testing::readFile(MERVIK_EXAMPLES "/pipe_pile_clay_over_sand.lp6")));
    ASSERT_EQ(good.status, 200);
    struct Case {
        json::json_pointer where;
        json value;
        const char* path;
        const char* says;
    };
    const Case cases[] = {
        {json::json_pointer("/soil/layers/1/top/friction_angle"), "abc", "soil.layers[1].top.friction_angle", "got 'abc'"},
        {json::json_pointer("/options/max_iterations"), 10, "options.max_iterations", "30 to 1000"},
        {json::json_pointer("/sections/0/colour"), "red", "sections[0].colour", "unknown field"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        json bad = good.doc["model"];
        bad[k.where] = k.value;
        for (const char* endpoint : {"/api/run", "/api/check", "/api/convert", "/api/pushover"}) {
            const Answer a = post(c, endpoint, json{{"model", bad}}.dump());
            expectError(a, 400, std::string(k.path) + ": ");
            expectError(a, 400, k.says);
            EXPECT_EQ(a.doc["error"]["path"], k.path);
            expectServing(c);
        }
    }
}

TEST(WebApi, SchemaIsTheModelSchema) {
    TestServer s;
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    const Answer a = get(c, "/api/schema");
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.doc, json(model::modelSchema()));
    EXPECT_EQ(a.doc, json::parse(testing::readFile(MERVIK_DOCS "/model.schema.json")));
    // In the order of the item description, which the page's forms follow.
    const auto raw = c.Get("/api/schema");
    ASSERT_TRUE(raw);
    EXPECT_EQ(model::Document::parse(raw->body), model::modelSchema());
}

// The curve from the input text in memory is the file entry's curve; at 100 % of the loads its
// head shear and deflection are those of the case's own run; the failure load is the case's
// shear times the failing share.
TEST(WebApi, PushoverOfAnInputTextIsTheCurveOfItsFile) {
    TestServer s;
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    const std::string input = testing::readFile(MERVIK_EXAMPLES "/pipe_pile_soft_clay.lp6");
    const Answer a = post(c, "/api/pushover", json{{"input", input}, {"loadCase", 1}, {"steps", 10}}.dump());
    ASSERT_EQ(a.status, 200) << a.doc.dump();
    ASSERT_EQ(a.doc["code"], 0) << a.doc.dump();
    EXPECT_EQ(a.doc["headValue"], "headShear");
    EXPECT_EQ(a.doc["units"]["headValue"], "kips");

    const testing::TempDir dir;
    const fs::path file = dir / "pile.lp6";
    {
        std::ofstream(file, std::ios::binary) << input;
    }
    std::vector<mervik_pushover_point> points(600);
    mervik_pushover_summary summary{};
    char text[4000] = {};
    ASSERT_EQ(mervik_pushover(file.c_str(), 1, 10, points.data(), 600, &summary, text, sizeof text), 0);
    const json& p = a.doc["points"];
    ASSERT_EQ(p["loadFraction"].size(), static_cast<std::size_t>(summary.point_count));
    for (int i = 0; i < summary.point_count; ++i) {
        EXPECT_EQ(p["loadFraction"][i], points[i].load_fraction);
        EXPECT_DOUBLE_EQ(p["headValue"][i].get<double>(), points[i].head_value_1 / 1000.0);  // lbs to kips
        EXPECT_DOUBLE_EQ(p["headDeflection"][i].get<double>(), points[i].head_deflection);  // inches
    }

    const Answer run = post(c, "/api/run", runBody(input));
    const json& row = run.doc["summary"][0];
    bool atFullLoad = false;
    for (std::size_t i = 0; i < p["loadFraction"].size(); ++i) {
        if (std::fabs(p["loadFraction"][i].get<double>() - 1.0) > 1e-12) continue;
        atFullLoad = true;
        EXPECT_NEAR(p["headValue"][i].get<double>(), row["headShear"].get<double>(), 1e-9);
        EXPECT_NEAR(p["headDeflection"][i].get<double>(), row["headDeflection"].get<double>(),
                    0.01 * std::fabs(row["headDeflection"].get<double>()));
    }
    EXPECT_TRUE(atFullLoad);
    ASSERT_TRUE(a.doc["failure"].is_object()) << a.doc.dump();
    EXPECT_EQ(a.doc["failure"]["error"], summary.failure_error);
    EXPECT_NEAR(a.doc["failure"]["headValue"].get<double>(),
                summary.failure_fraction * row["headShear"].get<double>(), 1e-9 * row["headShear"].get<double>());

    // A case the input does not have is refused with the reason; an input the engine refuses
    // gives its result code.
    const Answer none = post(c, "/api/pushover", json{{"input", input}, {"loadCase", 9}}.dump());
    ASSERT_EQ(none.status, 200);
    EXPECT_LT(none.doc["code"].get<int>(), 0);
    EXPECT_FALSE(none.doc["refused"].get<std::string>().empty());
    const Answer bad = post(c, "/api/pushover", runBody(testing::fixture("bad_inputs/load_type_zero.lp6")));
    ASSERT_EQ(bad.status, 200);
    EXPECT_GT(bad.doc["code"].get<int>(), 100);
    EXPECT_FALSE(bad.doc["error"]["text"].get<std::string>().empty());
}

// The page's folder is served, and nothing outside it.
TEST(WebApi, PageFolderOnly) {
    const testing::TempDir dir;
    fs::create_directories(dir / "web");
    dir.write("web/index.html", "<!doctype html><title>page</title>");
    dir.write("secret.txt", "not for clients");
    server::ServerOptions o;
    o.webRoot = dir / "web";
    TestServer s(o);
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    const auto page = c.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<!doctype html><title>page</title>");
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/web/../../secret.txt"}) {
        const auto res = c.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_NE(res->status, 200) << path;
        EXPECT_EQ(res->body.find("not for clients"), std::string::npos) << path;
    }
}

// Holds the pool's workers until released.
class Gate {
public:
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void waitForWaiting(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ >= n; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

TEST(WebApi, RunOverTheTimeLimitAnswers504AndTheServerGoesOn) {
    server::ServerOptions o;
    o.workers = 1;
    o.queueCapacity = 2;
    o.runTimeLimit = std::chrono::milliseconds(100);
    TestServer s(o);
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    Gate gate;
    std::latch done(1);
    ASSERT_TRUE(s.server().pool().submit([&] { gate.wait(); done.count_down(); }));
    gate.waitForWaiting(1);
    const auto started = std::chrono::steady_clock::now();
    expectError(post(c, "/api/run", runBody(testing::readFile(MERVIK_EXAMPLES "/pipe_pile_soft_clay.lp6"))), 504,
                "time limit");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    gate.open();
    done.wait();
    expectServing(c, false);
}

TEST(WebApi, FullQueueAnswers503AndTheServerGoesOn) {
    server::ServerOptions o;
    o.workers = 1;
    o.queueCapacity = 1;
    TestServer s(o);
    ASSERT_TRUE(s.bound());
    httplib::Client c = s.client();
    Gate gate;
    std::latch done(2);
    ASSERT_TRUE(s.server().pool().submit([&] { gate.wait(); done.count_down(); }));  // the worker
    gate.waitForWaiting(1);
    ASSERT_TRUE(s.server().pool().submit([&] { gate.wait(); done.count_down(); }));  // the queue
    expectError(post(c, "/api/run", runBody(testing::readFile(MERVIK_EXAMPLES "/pipe_pile_soft_clay.lp6"))), 503, "busy");
    expectError(post(c, "/api/check", runBody("MERVIK6\n")), 503, "busy");
    // Once the held tasks have run, the queue has room again.
    gate.open();
    done.wait();
    expectServing(c);
}

TEST(WebApi, ManyClientsAtOnceEachGetTheirOwnResults) {
    TestServer s;
    ASSERT_TRUE(s.bound());
    // Four inputs whose results differ, each with its expected document.
    std::vector<std::string> inputs;
    std::vector<json> expected;
    for (const char* name : {"pipe_pile_soft_clay.lp6", "drilled_shaft_sand_si.lp6", "drilled_shaft_lrfd.lp6",
                             "pipe_pile_clay_over_sand.lp6"}) {
        inputs.push_back(testing::readFile(std::string(MERVIK_EXAMPLES) + "/" + name));
        const results::RunResult run(mervik_run_text(inputs.back().data(), inputs.back().size(), "input.lp6", 0));
        expected.push_back(server::resultJson(run.get()));
    }
    constexpr int kClients = 8, kEach = 25;
    std::atomic<int> correct{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < kClients; ++t) {
        clients.emplace_back([&, t] {
            httplib::Client c = s.client();
            for (int k = 0; k < kEach; ++k) {
                const std::size_t which = static_cast<std::size_t>(t + k) % inputs.size();
                const Answer a = post(c, "/api/run", runBody(inputs[which]));
                if (a.status == 200 && a.doc == expected[which]) ++correct;
            }
        });
    }
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(correct.load(), kClients * kEach);
}

// Command lines of serve that cannot be used: exit status 2 and the reason, nothing served.
TEST(WebApi, ServeRefusesCommandLinesItCannotUse) {
    const std::pair<const char*, const char*> cases[] = {
        {"serve --colour red", "unknown option --colour"},
        {"serve --port", "--port needs a value"},
        {"serve --port 70000", "--port 70000"},
        {"serve --workers 0", "--workers 0"},
        {"serve --time-limit soon", "--time-limit soon"},
        {"serve --web /nonexistent-folder", "no index.html"},
        {"serve --host 256.0.0.1 --port 0", "cannot listen on 256.0.0.1"},
    };
    for (const auto& [arguments, says] : cases) {
        const testing::CliOutcome out = testing::runCli(arguments);
        EXPECT_EQ(out.status, 2) << arguments;
        EXPECT_TRUE(testing::contains(out.err, says)) << arguments << ": " << out.err;
    }
}

}  // namespace
}  // namespace mervik
