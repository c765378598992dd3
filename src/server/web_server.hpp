// The HTTP host of the engine: a JSON API over the in-memory runs and the web page's files.
//
//   POST /api/run       {"input": "<input file text>", "report": false, "computationUnits": false,
//                        "name": "pile.lp6"}  ->  the results of the run (result_json.hpp)
//   POST /api/check     {"input": "..."}  ->  {"findings": [...]} of the input check
//   GET  /api/examples  the bundled example inputs (names and titles);
//   GET  /api/examples/NAME  one of them with its text
//   GET  /api/version   version, commit and the server's limits
//
// Runs go to a fixed pool of workers with a bounded queue (503 when it is full) and are waited
// for up to a time limit (504 after it). The engine cannot be interrupted: a run that has
// started when its limit passes finishes on its worker in the background and its result is
// dropped; one still queued is dropped without running. Request bodies above a size are refused
// (413). Nothing is read from or written to the server's files on a request's behalf: the
// engine runs in memory, examples are compiled in, the page's files come from one folder fixed
// at start-up.
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/work_pool.hpp"

namespace httplib {
class Server;
}

namespace mervik::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;                              // 0: any free port (see WebServer::port)
    std::size_t maxBodyBytes = 1024 * 1024;       // larger request bodies are refused with 413
    std::chrono::milliseconds runTimeLimit{10000};  // from the request's arrival to its answer
    std::size_t workers = 0;                      // 0: one per core
    std::size_t queueCapacity = 0;                // runs waiting for a worker; 0: 4 per worker
    std::filesystem::path webRoot;                // the page's bundled files; empty: API only
};

class WebServer {
public:
    explicit WebServer(ServerOptions options);
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;
    ~WebServer();

    // Binds the address; false with the reason when it cannot be bound.
    bool bind(std::string& why);
    // The port bound (the one chosen when the options asked for any).
    int port() const { return port_; }
    // Serves until stop(); listen() in the calling thread, start() in a thread of its own.
    void listen();
    void start();
    void stop();

    const ServerOptions& options() const { return options_; }
    // The run workers (a test can occupy them).
    WorkPool& pool() { return pool_; }

private:
    void routes();

    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    WorkPool pool_;
    int port_ = 0;
    std::thread listener_;
};

// `mervik serve [--port N] [--host ADDR] [--web DIR] [--workers N] [--queue N]
// [--time-limit SECONDS] [--max-body BYTES]`: serves until stopped; exit status 2 for a command
// line or an address that cannot be used.
int serveCommand(int argc, char** argv);

}  // namespace mervik::server
