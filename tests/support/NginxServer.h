#pragma once
// nginx from Debian serving a content folder on a free loopback port, run as this unprivileged
// process's child with a generated configuration: prefix, temporary folders, pid file and error log
// all inside its own temporary folder, in the foreground (`daemon off`, no master process). The same
// configuration an operator uses (README), plus a rate-limited copy of the folder under /slow/ for
// transfers that must still be running when a test cuts them, and one under /norange/ that answers
// every range request with the whole file.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

class NginxServer {
  public:
    explicit NginxServer(std::string contentDir) : content_(std::move(contentDir)) {
        char pattern[] = "/tmp/velmora-nginx-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        Start();
    }
    ~NginxServer() {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Starts (again) on the same port.
    void Start() {
        if (pid_ > 0) return;
        if (port_ == 0) port_ = FreePort();
        std::ofstream(folder_ + "/nginx.conf") << Configuration(content_, port_, folder_);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl(kBinary, kBinary, "-p", folder_.c_str(), "-c", (folder_ + "/nginx.conf").c_str(), "-e",
                    (folder_ + "/error.log").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 500 && !Answers(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    bool running() const { return pid_ > 0 && Answers(); }
    int port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    static bool Available() { return ::access(kBinary, X_OK) == 0; }

    // The configuration: the operator's server for `content` on 127.0.0.1:`port`, run from `prefix`.
    static std::string Configuration(const std::string& content, int port, const std::string& prefix) {
        std::string text = R"(daemon off;
master_process off;
worker_processes 1;
pid PREFIX/nginx.pid;
error_log PREFIX/error.log warn;
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path PREFIX/client_body;
    proxy_temp_path PREFIX/proxy;
    fastcgi_temp_path PREFIX/fastcgi;
    uwsgi_temp_path PREFIX/uwsgi;
    scgi_temp_path PREFIX/scgi;
    types { application/json json; text/csv csv; audio/mpeg mp3; }
    default_type application/octet-stream;
    sendfile on;
    server {
        listen 127.0.0.1:PORT;
        root "CONTENT";
        location /slow/ { alias "CONTENT/"; limit_rate 256k; }
        location /norange/ { alias "CONTENT/"; max_ranges 0; }
    }
}
)";
        Replace(text, "PREFIX", prefix);
        Replace(text, "PORT", std::to_string(port));
        Replace(text, "CONTENT", content);
        return text;
    }

  private:
    static constexpr const char* kBinary = "/usr/sbin/nginx";

    static void Replace(std::string& text, const std::string& token, const std::string& value) {
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }

    static int FreePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }
    bool Answers() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    std::string content_;
    std::string folder_;
    int port_ = 0;
    pid_t pid_ = 0;
};
