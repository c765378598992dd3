#include "server/web_server.hpp"

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "cli/cli.hpp"
#include "model/model_document.hpp"
#include "results/provenance.hpp"
#include "results/run_result.hpp"
#include "server/examples.hpp"
#include "server/result_json.hpp"
#include "solver/pushover.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace mervik::server {

namespace {

// A request that cannot be served as asked: the HTTP status and what to tell the client.
struct ApiError {
    ApiError() = default;
    ApiError(int s, std::string m, std::string p = {}) : status(s), message(std::move(m)), path(std::move(p)) {}
    int status = 400;
    std::string message;
    std::string path;  // the value of a model document that is wrong, when one is
};

// A document as the body of an answer. Non-UTF-8 bytes of an input echoed in a text are
// replaced rather than refused. Model documents and the schema keep the order of their fields.
template <class Json>
std::string bodyText(const Json& doc) {
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The status and body of an answer made on a worker.
using Reply = std::pair<int, std::string>;

template <class Json>
Reply reply(int status, const Json& doc) {
    return {status, bodyText(doc)};
}

void answerText(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json");
}

template <class Json>
void answer(httplib::Response& res, int status, const Json& doc) {
    answerText(res, status, bodyText(doc));
}

json errorJson(const ApiError& error) {
    json doc = {{"status", error.status}, {"message", error.message}};
    if (!error.path.empty()) doc["path"] = error.path;
    return {{"error", doc}};
}

void answerError(httplib::Response& res, const ApiError& error) { answer(res, error.status, errorJson(error)); }

// The body of a POST as a JSON object whose fields are all among `known`.
std::optional<json> requestObject(const httplib::Request& req, const std::set<std::string_view>& known, ApiError& error) {
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded()) {
        error = {400, "the request body is not valid JSON"};
        return std::nullopt;
    }
    if (!body.is_object()) {
        error = {400, "the request body must be a JSON object"};
        return std::nullopt;
    }
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (known.count(it.key()) == 0) {
            error = {400, "unknown field \"" + it.key() + "\""};
            return std::nullopt;
        }
    }
    return body;
}

// A boolean field, false when absent.
bool flag(const json& body, const char* name, ApiError& error) {
    const auto it = body.find(name);
    if (it == body.end() || it->is_null()) return false;
    if (!it->is_boolean()) {
        error = {400, std::string("the field \"") + name + "\" must be true or false"};
        return false;
    }
    return it->get<bool>();
}

// The "path: what was expected, got VALUE" of a converter's message: its path, or empty.
std::string documentPath(const std::string& message) {
    const std::size_t colon = message.find(": ");
    if (colon == std::string::npos || colon == 0) return {};
    const std::string path = message.substr(0, colon);
    return path.find(' ') == std::string::npos ? path : std::string();
}

// The input file text a request analyses: the text itself ("input"), or the text written from
// a model document ("model"); a document that is not a model is refused with the path of the
// value that is wrong.
std::optional<std::string> inputTextOf(const json& body, ApiError& error) {
    const auto input = body.find("input");
    const auto model = body.find("model");
    if (input != body.end() && model != body.end()) {
        error = {400, "give either \"input\" or \"model\", not both"};
        return std::nullopt;
    }
    if (model != body.end()) {
        if (!model->is_object()) {
            error = {400, "the field \"model\" must be an object (the model document)"};
            return std::nullopt;
        }
        std::string text, why;
        if (!model::inputFromDocument(model::Document(*model), text, why)) {
            error = {400, "the model document: " + why, documentPath(why)};
            return std::nullopt;
        }
        return text;
    }
    if (input == body.end()) {
        error = {400, "the field \"input\" (the input file text) is missing"};
        return std::nullopt;
    }
    if (!input->is_string()) {
        error = {400, "the field \"input\" must be a string (the input file text)"};
        return std::nullopt;
    }
    return input->get<std::string>();
}

// A whole-number field from `low` to `high`, `absent` when not given.
int wholeNumber(const json& body, const char* name, int absent, int low, int high, ApiError& error) {
    const auto it = body.find(name);
    if (it == body.end() || it->is_null()) return absent;
    if (!it->is_number_integer() || it->get<long long>() < low || it->get<long long>() > high) {
        error = {400, std::string("the field \"") + name + "\" must be a whole number from " + std::to_string(low) +
                          " to " + std::to_string(high)};
        return absent;
    }
    return static_cast<int>(it->get<long long>());
}

// The input's file name as the report shows it: the last part of "name" only, so that no
// path of the server's is ever named on the client's behalf.
std::string inputName(const json& body, ApiError& error) {
    const auto it = body.find("name");
    if (it == body.end() || it->is_null()) return "input.lp6";
    if (!it->is_string()) {
        error = {400, "the field \"name\" must be a string (the input file's name)"};
        return {};
    }
    std::string name = fs::path(it->get<std::string>()).filename().string();
    if (name.empty() || name == "." || name == "..") return "input.lp6";
    return name;
}

// The answer of one piece of work done on a worker, waited for up to a deadline.
struct Job {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int status = 200;
    std::string body;
    std::atomic<bool> abandoned{false};  // the request has been answered already: skip or drop
};

// Runs `work` on the pool and waits for its answer until `deadline`: 503 when the pool's queue
// is full, 504 when the deadline passes first.
void onWorker(WorkPool& pool, std::chrono::steady_clock::time_point deadline, httplib::Response& res,
              std::function<Reply()> work) {
    auto job = std::make_shared<Job>();
    const bool queued = pool.submit([job, work = std::move(work)] {
        if (job->abandoned) return;
        Reply out;
        try {
            out = work();
        } catch (const std::exception& e) {
            out = reply(500, errorJson({500, std::string("internal error: ") + e.what()}));
        }
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            job->status = out.first;
            job->body = std::move(out.second);
            job->finished = true;
        }
        job->done.notify_all();
    });
    if (!queued) {
        answerError(res, {503, "the server is busy: every worker is running and the queue is full; try again"});
        return;
    }
    std::unique_lock<std::mutex> lock(job->mutex);
    if (!job->done.wait_until(lock, deadline, [&] { return job->finished; })) {
        job->abandoned = true;
        answerError(res, {504, "the run did not finish within the server's time limit"});
        return;
    }
    answerText(res, job->status, job->body);
}

json limitsJson(const ServerOptions& o) {
    return {{"maxBodyBytes", o.maxBodyBytes},
            {"runTimeLimitMs", o.runTimeLimit.count()},
            {"workers", o.workers},
            {"queueCapacity", o.queueCapacity}};
}

ServerOptions resolved(ServerOptions o) {
    if (o.workers == 0) o.workers = std::max(1u, std::thread::hardware_concurrency());
    if (o.queueCapacity == 0) o.queueCapacity = 4 * o.workers;
    return o;
}

// The first line after TITLE: the example's own description.
std::string titleOf(std::string_view text) {
    const std::vector<std::string> lines = cli::textLines(std::string(text));
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k] == "TITLE") return lines[k + 1];
    return {};
}

}  // namespace

WebServer::WebServer(ServerOptions options)
    : options_(resolved(std::move(options))),
      http_(std::make_unique<httplib::Server>()),
      pool_(options_.workers, options_.queueCapacity) {
    // Enough connection threads that requests reach the run queue, whose bound is the limit.
    const std::size_t connections = options_.workers + options_.queueCapacity + 4;
    http_->new_task_queue = [connections] { return new httplib::ThreadPool(connections); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    // An answer's header and body go out as separate writes: without this, a kept-alive
    // connection waits for the client's delayed acknowledgement (some 40 ms) on every answer.
    http_->set_tcp_nodelay(true);
    routes();
}

WebServer::~WebServer() { stop(); }

void WebServer::routes() {
    httplib::Server& s = *http_;
    // Every answer: nothing of the page is loaded from elsewhere.
    s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Security-Policy",
                       "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:");
        res.set_header("X-Content-Type-Options", "nosniff");
    });
    // Errors that the HTTP layer answers itself (413 for a body above the limit, 404, ...) get
    // a JSON body as well.
    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        std::string message = "the request cannot be served (HTTP status " + std::to_string(res.status) + ")";
        if (res.status == 413) message = "the request body is larger than the server accepts";
        if (res.status == 404) message = "no such resource: " + req.path;
        if (res.status == 400) message = "the request is malformed";
        answerError(res, {res.status, message});
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        answerError(res, {500, "internal error: " + what});
    });

    s.Post("/api/run", [this](const httplib::Request& req, httplib::Response& res) {
        const auto deadline = std::chrono::steady_clock::now() + options_.runTimeLimit;
        ApiError error;
        const std::optional<json> body = requestObject(req, {"input", "model", "name", "report", "computationUnits"}, error);
        std::optional<std::string> text;
        ResultJsonOptions how;
        std::string name;
        if (body) text = inputTextOf(*body, error);
        if (text) {
            how.report = flag(*body, "report", error);
            how.computationUnits = flag(*body, "computationUnits", error);
            name = inputName(*body, error);
        }
        if (!text || !error.message.empty()) return answerError(res, error);
        onWorker(pool_, deadline, res, [text = std::move(*text), how, name] {
            const results::RunResult run(
                mervik_run_text(text.data(), text.size(), name.c_str(), how.report ? MERVIK_KEEP_TEXTS : 0u));
            if (!run) return reply(500, errorJson({500, "out of memory"}));
            return reply(200, resultJson(run.get(), how));
        });
    });

    s.Post("/api/check", [this](const httplib::Request& req, httplib::Response& res) {
        const auto deadline = std::chrono::steady_clock::now() + options_.runTimeLimit;
        ApiError error;
        const std::optional<json> body = requestObject(req, {"input", "model", "name"}, error);
        std::optional<std::string> text;
        if (body) text = inputTextOf(*body, error);
        if (text) inputName(*body, error);
        if (!text || !error.message.empty()) return answerError(res, error);
        onWorker(pool_, deadline, res, [text = std::move(*text)] {
            return reply(200, json{{"findings", findingsJson(cli::inspectInput(text))}});
        });
    });

    // An input text as a model document, or a model document as an input text.
    s.Post("/api/convert", [this](const httplib::Request& req, httplib::Response& res) {
        const auto deadline = std::chrono::steady_clock::now() + options_.runTimeLimit;
        ApiError error;
        const std::optional<json> body = requestObject(req, {"input", "model"}, error);
        if (!body) return answerError(res, error);
        const bool toModel = body->contains("input");
        const std::optional<std::string> text = inputTextOf(*body, error);
        if (!text) return answerError(res, error);
        if (!toModel) return answer(res, 200, json{{"input", *text}});
        onWorker(pool_, deadline, res, [text = std::move(*text)] {
            model::Document document;
            std::string why;
            if (!model::documentFromInput(text, document, why))
                return reply(400, errorJson({400, "the input cannot be written as a model: " + why}));
            return reply(200, model::Document{{"model", document}});
        });
    });

    // The pile-head load-deflection curve of one load case to failure.
    s.Post("/api/pushover", [this](const httplib::Request& req, httplib::Response& res) {
        const auto deadline = std::chrono::steady_clock::now() + options_.runTimeLimit;
        ApiError error;
        const std::optional<json> body = requestObject(req, {"input", "model", "loadCase", "steps"}, error);
        std::optional<std::string> text;
        if (body) text = inputTextOf(*body, error);
        int loadCase = 1, steps = kDefaultPushoverSteps;
        if (text) {
            loadCase = wholeNumber(*body, "loadCase", 1, 1, 10000, error);
            steps = wholeNumber(*body, "steps", kDefaultPushoverSteps, 2, 200, error);
        }
        if (!text || !error.message.empty()) return answerError(res, error);
        onWorker(pool_, deadline, res, [text = std::move(*text), loadCase, steps] {
            return reply(200, pushoverJson(text, loadCase, steps));
        });
    });

    s.Get("/api/schema", [](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, model::modelSchema());
    });

    s.Get("/api/examples", [](const httplib::Request&, httplib::Response& res) {
        json list = json::array();
        for (const EmbeddedFile& f : bundledExamples()) list.push_back({{"name", f.name}, {"title", titleOf(f.text)}});
        answer(res, 200, json{{"examples", list}});
    });
    s.Get(R"(/api/examples/(.+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        for (const EmbeddedFile& f : bundledExamples()) {
            if (f.name == name)
                return answer(res, 200, json{{"name", f.name}, {"title", titleOf(f.text)}, {"input", std::string(f.text)}});
        }
        answerError(res, {404, "no bundled example named \"" + name + "\""});
    });
    s.Get("/api/version", [this](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, json{{"name", "Mervik"},
                          {"version", results::mervikVersion()},
                          {"commit", results::mervikCommit()},
                          {"limits", limitsJson(options_)}});
    });

    if (!options_.webRoot.empty()) s.set_mount_point("/", options_.webRoot.string());
}

bool WebServer::bind(std::string& why) {
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
    } else {
        port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        why = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    return true;
}

void WebServer::listen() { http_->listen_after_bind(); }

void WebServer::start() {
    listener_ = std::thread([this] { listen(); });
    for (int k = 0; k < 5000 && !http_->is_running(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void WebServer::stop() {
    if (http_) http_->stop();
    if (listener_.joinable()) listener_.join();
}

namespace {

// The page's files beside the executable (the build folder's web/), when they were built.
fs::path defaultWebRoot() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path root = exe.parent_path() / "web";
    return fs::is_regular_file(root / "index.html", ec) ? root : fs::path();
}

bool count(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

int serveCommand(int argc, char** argv) {
    ServerOptions options;
    bool webGiven = false;
    for (int k = 2; k < argc; ++k) {
        const std::string arg = argv[k];
        constexpr std::string_view kOptions[] = {"--port", "--host", "--web", "--workers",
                                                 "--queue", "--time-limit", "--max-body"};
        if (std::find(std::begin(kOptions), std::end(kOptions), arg) == std::end(kOptions))
            return cli::refuse("serve: unknown option " + arg + " (see mervik --help)");
        if (k + 1 >= argc) return cli::refuse("serve: " + arg + " needs a value (see mervik --help)");
        const char* value = argv[++k];
        long n = 0;
        if (arg == "--port" && count(value, 0, 65535, n)) {
            options.port = static_cast<int>(n);
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--web") {
            options.webRoot = value;
            webGiven = true;
        } else if (arg == "--workers" && count(value, 1, 256, n)) {
            options.workers = static_cast<std::size_t>(n);
        } else if (arg == "--queue" && count(value, 1, 100000, n)) {
            options.queueCapacity = static_cast<std::size_t>(n);
        } else if (arg == "--time-limit" && count(value, 1, 86400, n)) {
            options.runTimeLimit = std::chrono::seconds(n);
        } else if (arg == "--max-body" && count(value, 1024, 1L << 30, n)) {
            options.maxBodyBytes = static_cast<std::size_t>(n);
        } else {
            return cli::refuse("serve: " + arg + " " + value + " is not a value it takes (see mervik --help)");
        }
    }
    // A client that goes away before its answer is written must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    std::error_code ec;
    if (webGiven && !fs::is_regular_file(options.webRoot / "index.html", ec))
        return cli::refuse("serve: " + options.webRoot.string() + " holds no index.html (the page is built with make web)");
    if (!webGiven) options.webRoot = defaultWebRoot();

    WebServer server(options);
    std::string why;
    if (!server.bind(why)) return cli::refuse(why);
    const ServerOptions& o = server.options();
    std::printf("Mervik %s serving on http://%s:%d/\n", results::mervikVersion().c_str(), o.host.c_str(), server.port());
    if (o.webRoot.empty()) std::printf("No page: the API only (build the page with make web)\n");
    std::printf("%zu workers, %zu queued runs, time limit %lld s, bodies up to %zu bytes\n", o.workers,
                o.queueCapacity, static_cast<long long>(o.runTimeLimit.count() / 1000), o.maxBodyBytes);
    std::fflush(stdout);
    server.listen();
    return 0;
}

}  // namespace mervik::server
