/*
 * Runs an HTTP server on its own thread for as long as the object lives. The constructor registers
 * the handlers, binds a free port and returns only once the server is running, so a test can send
 * requests at once. The destructor stops the server and joins the thread. Handlers run on the
 * server's threads, so the state they share with the test is either atomic or guarded by a mutex.
 */
#pragma once
// A cpp-httplib server on 127.0.0.1 with the answers the transfer tests need: plain bodies, error
// statuses, a body cut short, a body that trickles, and redirects.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello loopback", "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(BigBody(), "application/octet-stream");
        });
        server_.Get("/404", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        // Announces 1000 bytes, sends 100, then closes the connection.
        server_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         std::string part(100, 'x');
                                         sink.write(part.data(), part.size());
                                         return false;
                                     });
        });
        // Ten bytes a second, for at most five seconds.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(50, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Checked before each byte, so a server being destroyed
                                         // waits for about one 100 ms pause and not for the rest
                                         // of the body.
                                         if (stopping_ || offset >= 50) return false;
                                         std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                         return sink.write("s", 1);
                                     });
        });
        server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            // Points from http to another scheme, which lets a test check that the client refuses
            // to follow it.
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/redirect-text",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Held only while the body is stored; Posts takes the same lock from the test's
                // thread.
                std::lock_guard lock(postsMutex_);
                posts_.push_back(req.body);
            }
            res.set_content("{}", "application/json");
        });
        // Binding happens before the thread starts, so port_ is already set when Url is first
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, hence the separate thread.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // The flag goes up before the stop so that a slow response ends early. The join must come
        // before the members are destroyed, because the thread uses them.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    static std::string BigBody() {
        std::string body;
        // Counts up as "0,1,2,..." so that a lost, repeated or swapped chunk changes the text. The
        // loop ends after 35184, at exactly 200000 bytes.
        for (int i = 0; body.size() < 200000; ++i) body += std::to_string(i) + ",";
        return body;
    }
    std::vector<std::string> Posts() {
        std::lock_guard lock(postsMutex_);
        // Returns a copy made under the lock, so the caller can read it while further posts
        // arrive.
        return posts_;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex postsMutex_;
    std::vector<std::string> posts_;
};
