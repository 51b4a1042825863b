#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/WorkerGuard.h"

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
    bool resumable = false;
    Callback onComplete;

    // Shared with the worker.
    std::atomic<bool> sent{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::atomic<float> progress{0.0f};
    std::atomic<std::uint64_t> offset{0};  // bytes of an earlier download the body continues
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
    std::string failure;  // what a callback from curl threw; the transfer stopped there

    // Resumable downloads: the partial file and its validator, and what the answer's head said.
    std::string partPath;
    std::string validatorPath;
    std::string sentValidator;  // the If-Range of this request, "" when asking for the whole body
    std::string etag;
    std::string lastModified;
    std::string contentRange;
    void* curl = nullptr;
    bool decided = false;  // the answer's status was looked at (at its first body bytes)
    bool discard = false;  // not a 2xx answer: its body is no part of the file
    bool badRange = false;  // a 206 that does not continue where the partial file ends
    bool validated = false;  // the answer named a validator, so a cut can be resumed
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
    const bool secure = StartsWithNoCase(url, "https://");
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

std::string HeaderValue(const std::string& line, size_t nameLength) {
    std::string value = line.substr(nameLength);
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r\n") + 1);
    return value;
}

// The head of each answer (a redirect starts a new one) for the validators and the range.
void TakeHeader(WebRequest::State* s, const char* data, size_t n) {
    std::string line(data, n);
    if (StartsWithNoCase(line, "http/")) {
        s->etag.clear();
        s->lastModified.clear();
        s->contentRange.clear();
    } else if (StartsWithNoCase(line, "etag:")) {
        s->etag = HeaderValue(line, 5);
    } else if (StartsWithNoCase(line, "last-modified:")) {
        s->lastModified = HeaderValue(line, 14);
    } else if (StartsWithNoCase(line, "content-range:")) {
        s->contentRange = HeaderValue(line, 14);
    }
}

void WriteSmallFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t written = ::write(fd, text.data(), text.size());
    (void)written;  // a validator that did not reach the disk only costs a whole download next time
    ::close(fd);
}

// At the answer's first body bytes (or its end, when it had none) of a download: a non-2xx body is
// thrown away; a resumed body must be the 206 that continues the partial file, and any whole body
// replaces the partial file from its start. The answer's validator is kept for the next attempt.
bool Decide(WebRequest::State& s) {
    s.decided = true;
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(s.curl), CURLINFO_RESPONSE_CODE, &code);
    if (code != 0 && (code < 200 || code > 299)) {
        s.discard = true;
        return true;
    }
    if (!s.resumable) return true;
    if (code == 206) {
        if (s.offset == 0 || !s.contentRange.starts_with("bytes " + std::to_string(s.offset.load()) + "-")) {
            s.badRange = true;
            return false;
        }
    } else if (s.offset > 0) {
        if (::ftruncate(s.fd, 0) != 0 || ::lseek(s.fd, 0, SEEK_SET) != 0) {
            s.writeFailed = true;
            s.writeErrno = errno;
            return false;
        }
        s.offset = 0;
    }
    std::string validator = !s.etag.empty() ? s.etag : s.lastModified;
    s.validated = !validator.empty() && code != 0;
    curl_off_t rest = -1;
    curl_easy_getinfo(static_cast<CURL*>(s.curl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &rest);
    const std::uint64_t total = rest > 0 ? s.offset + static_cast<std::uint64_t>(rest) : 0;
    if (s.validated)
        WriteSmallFile(s.validatorPath, std::to_string(total) + "\n" + validator);
    else
        ::unlink(s.validatorPath.c_str());
    return true;
}

size_t TakeData(WebRequest::State* s, const char* data, size_t n) {
    if (s->mode == WebRequest::State::Mode::File && !s->decided && !Decide(*s)) return 0;
    if (s->discard) return n;
    if (s->offset + s->received + n > s->maxBytes) {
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
        s->body.insert(s->body.end(), data, data + n);
    }
    return n;
}

// curl's callbacks: nothing may unwind through curl, so a throw stops the transfer with its reason.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    std::string failure = WorkerGuard::Run([&] { TakeHeader(s, data, size * count); });
    if (failure.empty()) return size * count;
    s->failure = std::move(failure);
    return 0;
}

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    size_t taken = 0;
    std::string failure = WorkerGuard::Run([&] { taken = TakeData(s, data, size * count); });
    if (failure.empty()) return taken;
    s->failure = std::move(failure);
    return 0;
}

// A download's error page is thrown away, so it is no part of the download's progress either.
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* s = static_cast<WebRequest::State*>(user);
    const double kept = static_cast<double>(s->offset.load());
    if (total > 0 && !s->discard)
        s->progress = std::clamp(static_cast<float>((kept + now) / (kept + total)), 0.0f, 1.0f);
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

// What a partial download was cut from: the whole body's size and the answer's validator, kept
// as two lines beside the partial file.
struct Validator {
    std::uint64_t total = 0;
    std::string tag;  // "" when none was kept (or the file is damaged)
};

Validator ReadValidator(const std::string& path) {
    char buffer[512];
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return {};
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return {};
    std::string text(buffer, static_cast<size_t>(n));
    size_t line = text.find('\n');
    if (line == std::string::npos || line == 0 || line > 19) return {};
    Validator kept;
    for (size_t i = 0; i < line; ++i) {
        if (text[i] < '0' || text[i] > '9') return {};
        kept.total = kept.total * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    kept.tag = text.substr(line + 1);
    for (unsigned char c : kept.tag)
        if (c < 0x20 || c == 0x7F) return {};  // it goes into a header line as it stands
    return kept;
}

std::string PartialPath(const std::string& filePath) {
    std::filesystem::path target(filePath);
    return (target.parent_path() / ("." + target.filename().string() + ".partial")).string();
}

// What a resumable download already holds: the partial file's bytes, when the validator of the
// answer they came from is kept, and the body's whole size as that answer gave it (0 if unknown).
Validator KeptPart(const std::string& filePath, std::uint64_t& bytes) {
    std::string part = PartialPath(filePath);
    Validator kept = ReadValidator(part + "-validator");
    struct stat info {};
    bytes = 0;
    if (kept.tag.empty() || ::stat(part.c_str(), &info) != 0) return {};
    bytes = static_cast<std::uint64_t>(info.st_size);
    return kept;
}

// The partial file of a resumable download, beside the final one; continued only when it holds
// bytes and the validator of the answer they came from, else emptied.
int OpenPartial(WebRequest::State& s, std::string& error) {
    std::filesystem::path target(s.filePath);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    s.partPath = PartialPath(s.filePath);
    s.validatorPath = s.partPath + "-validator";
    int fd = ::open(s.partPath.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0) {
        error = "cannot create a file next to " + s.filePath + ": " + std::strerror(errno);
        return -1;
    }
    std::string validator = ReadValidator(s.validatorPath).tag;
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (validator.empty() || size <= 0) {
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) size = -1;
        validator.clear();
        if (size != -1) size = 0;
    }
    if (size < 0) {
        ::close(fd);
        error = "cannot prepare " + s.partPath + ": " + std::strerror(errno);
        return -1;
    }
    s.offset = static_cast<std::uint64_t>(size);
    s.sentValidator = validator;
    return fd;
}

// A server that answered the range with other bytes than asked: the partial file is dropped and the
// body asked for whole.
bool StartOver(WebRequest::State& s) {
    if (::ftruncate(s.fd, 0) != 0 || ::lseek(s.fd, 0, SEEK_SET) != 0) return false;
    ::unlink(s.validatorPath.c_str());
    s.offset = 0;
    s.received = 0;
    s.sentValidator.clear();
    s.decided = s.discard = s.badRange = s.validated = false;
    return true;
}

// A cut resumable download keeps its bytes when they came from a 2xx answer with a validator.
bool KeepsPartial(const WebRequest::State& s) {
    return s.resumable && s.validated && !s.discard && !s.tooLarge && !s.writeFailed && !s.badRange &&
           s.offset + s.received > 0;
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
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &s);
    s.curl = curl;

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : s.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (!s.sentValidator.empty()) {
        headers = curl_slist_append(headers, ("Range: bytes=" + std::to_string(s.offset.load()) + "-").c_str());
        headers = curl_slist_append(headers, ("If-Range: " + s.sentValidator).c_str());
    }
    if (s.mode == WebRequest::State::Mode::Post) {
        headers = curl_slist_append(headers, ("Content-Type: " + s.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.postBody.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, s.postBody.c_str());
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &s.responseCode);
    if (code == CURLE_OK && s.mode == WebRequest::State::Mode::File && !s.decided) Decide(s);
    s.curl = nullptr;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (s.cancelled) return "cancelled";
    if (s.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "response larger than " + std::to_string(s.maxBytes) + " bytes";
    if (s.writeFailed) return std::string("cannot write ") + s.filePath + ": " + std::strerror(s.writeErrno);
    if (!s.failure.empty()) return "transfer failed: " + s.failure;
    if (s.badRange) return "the server did not continue the download where it stopped";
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
    if (s.mode == WebRequest::State::Mode::File && s.resumable) {
        s.fd = OpenPartial(s, error);
        tempPath = s.partPath;
    } else if (s.mode == WebRequest::State::Mode::File) {
        s.fd = OpenTemporary(s.filePath, tempPath, error);
    }
    if (error.empty()) error = Transfer(s);
    if (s.badRange && StartOver(s)) error = Transfer(s);
    if (s.mode != WebRequest::State::Mode::File || s.fd < 0) return error;

    if (error.empty() && ::fsync(s.fd) != 0)
        error = "cannot flush " + s.filePath + ": " + std::strerror(errno);
    if (::close(s.fd) != 0 && error.empty())
        error = "cannot close " + s.filePath + ": " + std::strerror(errno);
    s.fd = -1;
    if (error.empty() && std::rename(tempPath.c_str(), s.filePath.c_str()) != 0)
        error = "cannot rename into " + s.filePath + ": " + std::strerror(errno);
    if (error.empty()) {
        SyncFolderOf(s.filePath);
        if (s.resumable) ::unlink(s.validatorPath.c_str());
    } else if (!KeepsPartial(s)) {
        ::unlink(tempPath.c_str());  // the final name keeps whatever it held before
        if (s.resumable) ::unlink(s.validatorPath.c_str());
    }
    return error;
}

}  // namespace

void WebRequest::Run(std::shared_ptr<State> s) {
    // Nothing may escape a worker thread: whatever goes wrong ends as the transfer's error.
    std::string error;
    if (std::string failure = WorkerGuard::Run([&] { error = Perform(*s); }); !failure.empty()) {
        error = std::move(failure);
        WorkerGuard::Run([&] { error = "transfer failed: " + error; });
    }
    if (s->fd >= 0) ::close(s->fd);
    s->error = std::move(error);
    if (s->error.empty()) s->progress = 1.0f;
    // Queued before `done` is published, so whoever sees isDone() also finds the callback queued.
    if (s->onComplete) {
        std::string lost = WorkerGuard::Run([&] {
            WebRequest handle(s);
            MainThread::Post([handle] { handle.state_->onComplete(handle); });
        });
        if (!lost.empty())
            WorkerGuard::Run(
                [&] { Log::Error("WebRequest: the completion of " + s->url + " is lost: " + lost); });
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
void WebRequest::SetResumable(bool on) { state_->resumable = on && state_->mode == State::Mode::File; }
void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    state_->headers[name] = value;
}
void WebRequest::SetCaFile(const std::string& pemPath) { state_->caFile = pemPath; }
void WebRequest::OnComplete(Callback callback) { state_->onComplete = std::move(callback); }

/* RUNNING */

void WebRequest::Send() {
    if (!state_ || state_->sent.exchange(true)) return;
    if (state_->resumable) {  // the kept bytes count from the start, before the worker opens them
        std::uint64_t bytes = 0;
        Validator kept = KeptPart(state_->filePath, bytes);
        state_->offset = bytes;
        if (kept.total > 0)
            state_->progress =
                std::clamp(static_cast<float>(bytes) / static_cast<float>(kept.total), 0.0f, 1.0f);
    }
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
std::uint64_t WebRequest::resumedFrom() const { return state_ ? state_->offset.load() : 0; }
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
