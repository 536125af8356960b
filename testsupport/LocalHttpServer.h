#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

// A one-connection HTTP server on 127.0.0.1 (ephemeral port) in its own thread: it reads one
// request, then sends the scripted answer piece by piece with a pause between the pieces.
class LocalHttpServer {
public:
    struct Script {
        std::vector<std::string> pieces;
        bool closeAfterAnswer = true; // false: hold the connection open until the server ends
        std::chrono::milliseconds pause{20};
    };

    explicit LocalHttpServer(Script script);
    ~LocalHttpServer();

    uint16_t port() const { return m_port; }
    std::string url(const std::string &pathAndQuery = "/sync") const;
    // The request bytes as they arrived; waits until the request is in.
    std::string receivedRequest();

private:
    void serve(Script script);
    bool waitReadable(int fd, int milliseconds) const;

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::promise<std::string> m_request;
    std::future<std::string> m_requestReady;
    std::thread m_thread;
};

// A port on 127.0.0.1 with nothing listening on it.
uint16_t closedPort();
