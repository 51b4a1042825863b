#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <new>
#include <filesystem>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

struct WebRequest::State {
    enum class Mode { Memory, File, Post };

    // Set before Send, read-only afterwards.
    Mode mode = Mode::Memory;
    std::string url;
    std::string filePath;
    std::string postBody;
    std::string contentType;
    std::string protocols = "http,https,file";
    double connectTimeout = 10.0;
    long lowSpeedBytes = 1024;
    long lowSpeedSeconds = 30;
    double timeLimit = 300.0;
    std::string caFile;
    std::uint64_t maxBytes = 512ull * 1024 * 1024;
    std::map<std::string, std::string> headers;
    Callback onComplete;

    // Shared with the worker.
    std::atomic<bool> sent{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::atomic<float> progress{0.0f};
    std::mutex doneMutex;
    std::condition_variable doneSignal;

    // Written by the worker only, published by `done`.
    std::string error;
    long responseCode = 0;
    std::vector<std::uint8_t> body;

    // Worker scratch.
    int fd = -1;
    std::uint64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    int writeErrno = 0;
    bool outOfMemory = false;
};

namespace {

std::once_flag curlInit;

// Running transfers, for CancelAll / WaitAll at shutdown. Never destroyed: a worker may still be
// finishing while the process runs its exit handlers.
struct Registry {
    std::mutex mutex;
    std::condition_variable changed;
    std::list<std::weak_ptr<WebRequest::State>> states;
    int running = 0;
};
Registry& Reg() {
    static Registry* registry = new Registry;
    return *registry;
}

const std::string emptyText;
const std::vector<std::uint8_t> emptyBytes;

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// Redirects may only land on http or https, and only on those this request allows at all; an https
// transfer never drops to plain http.
std::string RedirectProtocols(const std::string& allowed, const std::string& url) {
    const bool secure = url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
    std::string out;
    for (const std::string& p : SplitList(allowed))
        if (p == "https" || (p == "http" && !secure)) out += (out.empty() ? "" : ",") + p;
    return out;
}

#if LIBCURL_VERSION_NUM < 0x075500
long ProtocolMask(const std::string& list) {
    long mask = 0;
    for (const std::string& p : SplitList(list)) {
        if (p == "http") mask |= CURLPROTO_HTTP;
        if (p == "https") mask |= CURLPROTO_HTTPS;
        if (p == "file") mask |= CURLPROTO_FILE;
    }
    return mask;
}
#endif

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    const size_t n = size * count;
    if (s->received + n > s->maxBytes) {
        s->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    s->received += n;
    if (s->mode == WebRequest::State::Mode::File) {
        size_t written = 0;
        while (written < n) {
            ssize_t w = ::write(s->fd, data + written, n - written);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                s->writeFailed = true;
                s->writeErrno = w < 0 ? errno : ENOSPC;
                return 0;
            }
            written += static_cast<size_t>(w);
        }
    } else {
        try {
            s->body.insert(s->body.end(), data, data + n);
        } catch (const std::bad_alloc&) {  // must not unwind through curl
            s->outOfMemory = true;
            return 0;
        }
    }
    return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* s = static_cast<WebRequest::State*>(user);
    if (total > 0) s->progress = std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 1.0f);
    return s->cancelled ? 1 : 0;
}

// A temporary file in the download's own folder, so the final rename stays on one file system.
int OpenTemporary(const std::string& finalPath, std::string& tempPath, std::string& error) {
    std::filesystem::path target(finalPath);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create a file next to " + finalPath + ": " + std::strerror(errno);
        return -1;
    }
    ::fchmod(fd, 0644);
    tempPath = name.data();
    return fd;
}

void SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

std::string Transfer(WebRequest::State& s) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return "cannot start a transfer";

    char curlError[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, s.protocols.c_str());
    std::string redirects = RedirectProtocols(s.protocols, s.url);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirects.empty() ? "http" : redirects.c_str());
    if (redirects.empty())
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    else
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, ProtocolMask(s.protocols));
    long redirectMask = ProtocolMask(RedirectProtocols(s.protocols, s.url));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, redirectMask);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, redirectMask ? 1L : 0L);
#endif
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout * 1000.0));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, s.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeLimit * 1000.0));
    if (!s.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, s.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velmora/0.1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : s.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (s.mode == WebRequest::State::Mode::Post) {
        headers = curl_slist_append(headers, ("Content-Type: " + s.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.postBody.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, s.postBody.c_str());
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &s.responseCode);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (s.cancelled) return "cancelled";
    if (s.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "response larger than " + std::to_string(s.maxBytes) + " bytes";
    if (s.writeFailed) return std::string("cannot write ") + s.filePath + ": " + std::strerror(s.writeErrno);
    if (s.outOfMemory) return "not enough memory for the response";
    if (code != CURLE_OK)
        return curlError[0] ? std::string(curlError) : std::string(curl_easy_strerror(code));
    if (s.responseCode != 0 && (s.responseCode < 200 || s.responseCode > 299))
        return "HTTP error " + std::to_string(s.responseCode);
    return "";
}

// The transfer and, for a download, its temporary file, flushed and renamed into place.
std::string Perform(WebRequest::State& s) {
    std::string tempPath;
    std::string error;
    if (s.mode == WebRequest::State::Mode::File) s.fd = OpenTemporary(s.filePath, tempPath, error);
    if (error.empty()) error = Transfer(s);
    if (s.mode != WebRequest::State::Mode::File || s.fd < 0) return error;

    if (error.empty() && ::fsync(s.fd) != 0)
        error = "cannot flush " + s.filePath + ": " + std::strerror(errno);
    if (::close(s.fd) != 0 && error.empty())
        error = "cannot close " + s.filePath + ": " + std::strerror(errno);
    s.fd = -1;
    if (error.empty() && std::rename(tempPath.c_str(), s.filePath.c_str()) != 0)
        error = "cannot rename into " + s.filePath + ": " + std::strerror(errno);
    if (error.empty())
        SyncFolderOf(s.filePath);
    else
        ::unlink(tempPath.c_str());  // the final name keeps whatever it held before
    return error;
}

}  // namespace

void WebRequest::Run(std::shared_ptr<State> s) {
    // Nothing may escape a worker thread: whatever goes wrong ends as the transfer's error.
    std::string error;
    try {
        error = Perform(*s);
    } catch (const std::exception& e) {
        error = std::string("transfer failed: ") + e.what();
    }
    if (s->fd >= 0) ::close(s->fd);
    s->error = std::move(error);
    if (s->error.empty()) s->progress = 1.0f;
    // Queued before `done` is published, so whoever sees isDone() also finds the callback queued.
    if (s->onComplete) {
        try {
            WebRequest handle(s);
            MainThread::Post([handle] { handle.state_->onComplete(handle); });
        } catch (const std::exception& e) {
            Log::Error(std::string("WebRequest: the completion of ") + s->url + " is lost: " + e.what());
        }
    }
    {
        std::lock_guard lock(s->doneMutex);
        s->done = true;
    }
    s->doneSignal.notify_all();
    std::lock_guard lock(Reg().mutex);
    --Reg().running;
    Reg().states.remove_if([&](const std::weak_ptr<State>& w) {
        auto p = w.lock();
        return !p || p == s;
    });
    Reg().changed.notify_all();
}

/* CREATION */

WebRequest WebRequest::Get(const std::string& url) {
    auto s = std::make_shared<State>();
    s->url = url;
    return WebRequest(s);
}

WebRequest WebRequest::Download(const std::string& url, const std::string& filePath) {
    auto s = std::make_shared<State>();
    s->mode = State::Mode::File;
    s->url = url;
    s->filePath = filePath;
    return WebRequest(s);
}

WebRequest WebRequest::Post(const std::string& url, const std::string& body, const std::string& contentType) {
    auto s = std::make_shared<State>();
    s->mode = State::Mode::Post;
    s->url = url;
    s->postBody = body;
    s->contentType = contentType;
    return WebRequest(s);
}

/* OPTIONS */

void WebRequest::SetProtocols(const std::string& list) { state_->protocols = list; }
void WebRequest::SetConnectTimeout(double seconds) { state_->connectTimeout = seconds; }
void WebRequest::SetLowSpeedLimit(long bytesPerSecond, long seconds) {
    state_->lowSpeedBytes = bytesPerSecond;
    state_->lowSpeedSeconds = seconds;
}
void WebRequest::SetTimeLimit(double seconds) { state_->timeLimit = seconds; }
void WebRequest::SetMaxBytes(std::uint64_t bytes) { state_->maxBytes = bytes; }
void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    state_->headers[name] = value;
}
void WebRequest::SetCaFile(const std::string& pemPath) { state_->caFile = pemPath; }
void WebRequest::OnComplete(Callback callback) { state_->onComplete = std::move(callback); }

/* RUNNING */

void WebRequest::Send() {
    if (!state_ || state_->sent.exchange(true)) return;
    {
        std::lock_guard lock(Reg().mutex);
        ++Reg().running;
        Reg().states.push_back(state_);
    }
    try {
        std::thread(Run, state_).detach();
    } catch (const std::exception& e) {
        // No thread to run on: finish at once with the reason, like any other failure.
        {
            std::lock_guard lock(Reg().mutex);
            --Reg().running;
            Reg().states.pop_back();
        }
        Log::Error(std::string("WebRequest: cannot start a worker: ") + e.what());
        state_->error = std::string("cannot start a worker: ") + e.what();
        std::lock_guard lock(state_->doneMutex);
        state_->done = true;
    }
}

void WebRequest::Cancel() {
    if (state_) state_->cancelled = true;
}

bool WebRequest::Wait(double timeoutSeconds) const {
    if (!state_) return true;
    std::unique_lock lock(state_->doneMutex);
    return state_->doneSignal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                       [&] { return state_->done.load(); });
}

/* RESULTS */

bool WebRequest::isDone() const { return state_ && state_->done; }
const std::string& WebRequest::error() const { return isDone() ? state_->error : emptyText; }
long WebRequest::responseCode() const { return isDone() ? state_->responseCode : 0; }
float WebRequest::progress() const { return state_ ? state_->progress.load() : 0.0f; }
std::string WebRequest::text() const {
    if (!isDone()) return "";
    return std::string(state_->body.begin(), state_->body.end());
}
const std::vector<std::uint8_t>& WebRequest::bytes() const { return isDone() ? state_->body : emptyBytes; }
const std::string& WebRequest::url() const { return state_ ? state_->url : emptyText; }
const std::string& WebRequest::filePath() const { return state_ ? state_->filePath : emptyText; }

/* SHUTDOWN */

void WebRequest::CancelAll() {
    std::lock_guard lock(Reg().mutex);
    for (auto& w : Reg().states)
        if (auto s = w.lock()) s->cancelled = true;
}

bool WebRequest::WaitAll(double timeoutSeconds) {
    std::unique_lock lock(Reg().mutex);
    return Reg().changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                  [] { return Reg().running == 0; });
}

int WebRequest::running() {
    std::lock_guard lock(Reg().mutex);
    return Reg().running;
}

}  // namespace engine
