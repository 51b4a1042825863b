#pragma once
// One HTTP(S) or file:// transfer on its own worker thread, polled from the main thread. Results are
// only read after isDone(): the worker publishes them once, then never touches them again.
//
// A request is a cheap handle: copies share one transfer, and dropping every handle does not stop
// it (fire-and-forget posts keep running); Cancel() does. Every failure ends as an error text, never
// as an exception: refused connections, unknown hosts, non-2xx statuses, bodies cut short, stalls,
// transfers over their time limit. Redirects go to http or https only, and an https transfer stays
// on https.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest {
  public:
    using Callback = std::function<void(const WebRequest&)>;

    /* CREATION (configure, then Send) */
    static WebRequest Get(const std::string& url);  // body kept in memory
    static WebRequest Download(const std::string& url,
                               const std::string& filePath);  // body streamed to a file
    static WebRequest Post(const std::string& url, const std::string& body,
                           const std::string& contentType = "application/json");
    WebRequest() = default;  // an empty handle (valid() false)

    /* OPTIONS (before Send) */
    void SetProtocols(const std::string& list);                // comma list, default "http,https,file"
    void SetConnectTimeout(double seconds);                    // default 10
    void SetLowSpeedLimit(long bytesPerSecond, long seconds);  // abort below this speed; default 1024 for 30
    void SetTimeLimit(double seconds);                         // the whole transfer; default 300
    void SetMaxBytes(std::uint64_t bytes);                     // larger bodies fail; default 512 MiB
    void SetHeader(const std::string& name, const std::string& value);
    void SetCaFile(const std::string& pemPath);  // trust these certificates instead (a private server, tests)
    void OnComplete(Callback callback);          // run on the main thread (MainThread::Post) when done
    // Download only: a cut transfer keeps what arrived beside the file (".NAME.partial", hidden) with
    // the server's validator (ETag, else Last-Modified), and the next resumable Download of the same
    // file asks for the rest only (Range with If-Range). A server that ignores the range or whose
    // file changed sends it whole, and the download starts again from nothing.
    void SetResumable(bool on);

    /* RUNNING */
    void Send();                             // starts the worker; a second call does nothing
    void Cancel();                           // the transfer ends soon with the error "cancelled"
    bool Wait(double timeoutSeconds) const;  // blocks until done; false on time-out (tests, tools)

    /* RESULTS */
    bool valid() const { return state_ != nullptr; }
    bool isDone() const;                             // finished, with or without an error
    const std::string& error() const;                // empty on success (and while running)
    long responseCode() const;                       // HTTP status; 0 for file:// or no answer
    float progress() const;                          // 0..1 of the body; 1 once done without error
                                                     // (a resumed one counts the bytes already present)
    std::uint64_t resumedFrom() const;               // bytes kept from an earlier cut download, from
                                                     // Send on (0 again if the server sends it whole)
    std::string text() const;                        // the body as text (memory requests)
    const std::vector<std::uint8_t>& bytes() const;  // the body as bytes (memory requests)
    const std::string& url() const;
    const std::string& filePath() const;  // the final file of a download, else empty

    /* SHUTDOWN */
    static void CancelAll();                     // cancel every running transfer
    static bool WaitAll(double timeoutSeconds);  // until no transfer runs; false on time-out
    static int running();                        // transfers currently running

    struct State;

  private:
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static void Run(std::shared_ptr<State> state);  // the worker thread's body
    std::shared_ptr<State> state_;
};

}  // namespace engine
