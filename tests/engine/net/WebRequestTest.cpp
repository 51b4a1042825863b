/*
 * Exercises WebRequest against local servers, local files and a closed port, so no outside network
 * is needed. Most tests configure a request, pass it through Finished, which sends it and waits,
 * and then compare the error text, body, progress or files on disk. An empty error means success;
 * a failed transfer must report an error and, for a download, leave the target folder as it was.
 * Each test has its own server and its own folder.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/MainThread.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/TlsLoopbackServer.h"

using engine::WebRequest;
namespace fs = std::filesystem;

namespace {

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is named after the running test and emptied first, so files from an earlier
        // run cannot affect the counts made by FilesInFolder.
        folder_ = fs::path(VELMORA_BINARY_DIR) / "test-webrequest" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    // Sends the request and blocks for up to 20 s. A timeout marks the test as failed but still
    // returns the request, so the caller's checks run as well. Options such as limits must be set
    // before this call.
    static WebRequest Finished(WebRequest request) {
        request.Send();
        EXPECT_TRUE(request.Wait(20.0)) << request.url();
        return request;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    size_t FilesInFolder() const {
        // A default-constructed directory_iterator is the end marker, so the distance is the
        // number of entries, temporary files included.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    // A port on loopback that nothing listens on.
    static int ClosedPort() {
        // The address has port 0, so the system picks a free port at bind. getsockname reads that
        // port back, and closing the socket leaves it with no listener.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    // Built anew for each test, so the list of received posts starts empty.
    LoopbackServer server_;
    fs::path folder_;
};

TEST_F(WebRequestTest, AGetReturnsTheBodyAsTextAndBytes) {
    WebRequest request = Finished(WebRequest::Get(server_.Url("/text")));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.text(), "hello loopback");
    EXPECT_EQ(request.bytes().size(), 14u);
    EXPECT_FLOAT_EQ(request.progress(), 1.0f);
}

TEST_F(WebRequestTest, ResultsStayEmptyUntilTheTransferIsDone) {
    WebRequest request = WebRequest::Get(server_.Url("/slow"));
    request.Send();
    // The slow body needs about 5 s, so the transfer is surely still running here.
    EXPECT_FALSE(request.isDone());
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text(), "");
    request.Cancel();
    // Cancel only asks for the end; the error text is read after Wait confirms that the transfer
    // is done.
    ASSERT_TRUE(request.Wait(5.0));
    EXPECT_EQ(request.error(), "cancelled");
}

TEST_F(WebRequestTest, ARedirectToAnotherHttpAddressIsFollowed) {
    WebRequest request = Finished(WebRequest::Get(server_.Url("/redirect-text")));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text(), "hello loopback");
}

TEST_F(WebRequestTest, AnHttpsTransferFollowsRedirectsOnlyToHttps) {
    // The certificate goes into the test's folder, which SetUp has already created.
    TlsLoopbackServer tls((folder_ / "ca.pem").string());
    struct Case {
        const char* what;
        std::string url;
        bool follows;
    };
    const Case cases[] = {
        {"to https on the same server", tls.Url("/redirect-text"), true},
        {"to plain http", tls.Url("/redirect?to=" + server_.Url("/text")), false},
    };
    for (const Case& c : cases) {
        WebRequest request = WebRequest::Get(c.url);
        // The server's certificate is self-signed, so the client must be told to trust it or even
        // the allowed redirect would fail.
        request.SetCaFile(tls.caFile());
        request = Finished(request);
        if (c.follows) {
            EXPECT_EQ(request.error(), "") << c.what;
            EXPECT_EQ(request.text(), "hello tls") << c.what;
        } else {
            EXPECT_NE(request.error().find("http"), std::string::npos) << c.what << ": " << request.error();
            // An empty body shows that the plain http answer was not handed over as a result.
            EXPECT_EQ(request.text(), "") << c.what;
        }
    }
}

TEST_F(WebRequestTest, ATransferThatOutlastsItsTimeLimitFails) {
    WebRequest request = WebRequest::Get(server_.Url("/slow"));  // 50 bytes in 5 s
    request.SetLowSpeedLimit(1, 30);                             // slow, but not too slow
    // Only this limit can end the transfer early: after 1 s about 10 of the 50 bytes have come,
    // well above the minimum of 1 byte a second.
    request.SetTimeLimit(1.0);
    request = Finished(request);
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
}

TEST_F(WebRequestTest, EveryBrokenAnswerEndsAsAnErrorText) {
    struct Case {
        const char* what;
        std::string url;
        const char* inError;  // a part the error text must hold ("" = any text)
    };
    // The cases fail at different stages: before connecting, while connecting, on the status, on a
    // redirect, or in the middle of the body. An error status counts as a failure even though its
    // body arrives whole.
    const Case cases[] = {
        {"not found", server_.Url("/404"), "404"},
        {"server error", server_.Url("/500"), "500"},
        {"body cut short", server_.Url("/truncated"), "remaining"},
        {"slow body", server_.Url("/slow"), "too slow"},
        {"redirect to a local file", server_.Url("/redirect-file"), "file"},
        {"refused connection", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", "connect"},
        {"malformed address", "http://[::1/x", ""},
        {"missing local file", "file://" + (folder_ / "missing.txt").string(), ""},
        {"protocol not allowed", "ftp://127.0.0.1/x", "ftp"},
    };
    for (const Case& c : cases) {
        WebRequest request = WebRequest::Get(c.url);
        request.SetLowSpeedLimit(1000, 1);  // the slow body sends 10 bytes a second
        request = Finished(request);
        EXPECT_TRUE(request.isDone()) << c.what;
        EXPECT_NE(request.error(), "") << c.what;
        EXPECT_NE(request.error().find(c.inError), std::string::npos) << c.what << ": " << request.error();
    }
}

TEST_F(WebRequestTest, ADownloadWritesTheWholeBodyUnderTheFinalNameOnly) {
    fs::path target = folder_ / "song.mp3";
    WebRequest request = Finished(WebRequest::Download(server_.Url("/big"), target.string()));
    EXPECT_EQ(request.error(), "");
    // Comparing all 200000 bytes catches chunks written twice, dropped or out of order.
    EXPECT_EQ(ReadFile(target), LoopbackServer::BigBody());
    EXPECT_EQ(request.text(), "") << "a download keeps no copy in memory";
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file is left behind";
}

TEST_F(WebRequestTest, AFailedDownloadLeavesTheOlderFileIntact) {
    fs::path target = folder_ / "song.mp3";
    WriteFile(target, "older copy");
    // Three ways to fail: after part of the body has arrived, with a complete error page, and at a
    // refused redirect. In none of them may the new data replace the old file.
    for (const char* path : {"/truncated", "/404", "/redirect-file"}) {
        WebRequest request = Finished(WebRequest::Download(server_.Url(path), target.string()));
        EXPECT_NE(request.error(), "") << path;
        EXPECT_EQ(ReadFile(target), "older copy") << path;
        // A count of 1 means that just the older file is there and no partial download lies beside
        // it.
        EXPECT_EQ(FilesInFolder(), 1u) << path;
    }
}

TEST_F(WebRequestTest, AnErrorPageIsNotCountedAsTheDownloadsProgress) {
    for (const char* path : {"/404", "/500"}) {
        WebRequest request =
            Finished(WebRequest::Download(server_.Url(path), (folder_ / "song.mp3").string()));
        EXPECT_NE(request.error(), "") << path;
        // The error page itself is received in full, so counting its bytes would give a progress
        // of 1.
        EXPECT_EQ(request.progress(), 0.0f) << path << ": a progress bar would fill on the error page";
    }
}

TEST_F(WebRequestTest, AFailedDownloadCreatesNoFile) {
    fs::path target = folder_ / "song.mp3";
    WebRequest request = Finished(WebRequest::Download(server_.Url("/truncated"), target.string()));
    EXPECT_NE(request.error(), "");
    EXPECT_FALSE(fs::exists(target));
    // Checks the folder and not just the target, since a partial file could be left under another
    // name.
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(WebRequestTest, AFileAddressReadsALocalFile) {
    WriteFile(folder_ / "local.txt", "from disk");
    WebRequest request = Finished(WebRequest::Get("file://" + (folder_ / "local.txt").string()));
    EXPECT_EQ(request.error(), "");
    // A file has no HTTP status, so the code stays 0 although the read succeeded.
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_EQ(request.text(), "from disk");
}

TEST_F(WebRequestTest, ProtocolsCanBeNarrowedPerRequest) {
    WriteFile(folder_ / "local.txt", "from disk");
    WebRequest request = WebRequest::Get("file://" + (folder_ / "local.txt").string());
    // The same kind of address succeeds in the test above, so the failure here comes from leaving
    // "file" out of the list.
    request.SetProtocols("http,https");
    request = Finished(request);
    EXPECT_NE(request.error(), "");
    EXPECT_EQ(request.text(), "");
}

TEST_F(WebRequestTest, ABodyOverTheSizeLimitFails) {
    fs::path target = folder_ / "song.mp3";
    WebRequest request = WebRequest::Download(server_.Url("/big"), target.string());
    // The body is 200000 bytes, so the limit is passed early in the transfer.
    request.SetMaxBytes(1000);
    request = Finished(request);
    EXPECT_NE(request.error().find("larger than 1000"), std::string::npos) << request.error();
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(WebRequestTest, TheCompletionCallbackRunsOnTheNextMainThreadDrain) {
    // Runs callbacks still queued from earlier tests, so that the later Drain runs only this
    // test's own.
    engine::MainThread::Drain();
    int calls = 0;
    std::string seen;
    WebRequest request = WebRequest::Get(server_.Url("/text"));
    // The callback refers to calls and seen, so it has to be drained before they go out of scope.
    request.OnComplete([&](const WebRequest& done) {
        ++calls;
        seen = done.text();
    });
    request = Finished(request);
    // The transfer is already finished here, yet the callback is still waiting in the main
    // thread's queue.
    EXPECT_EQ(calls, 0) << "not called from the worker";
    engine::MainThread::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "hello loopback");
}

TEST_F(WebRequestTest, APostSendsItsBodyAndNeedsNoHandleToFinish) {
    // The temporary request is gone at the end of this statement, so the transfer must keep itself
    // alive until it is done.
    WebRequest::Post(server_.Url("/collect"), R"({"a":1})").Send();
    ASSERT_TRUE(WebRequest::WaitAll(10.0));
    // The handler stores the body before it answers, so once the transfer has finished the post is
    // sure to be in the list.
    ASSERT_EQ(server_.Posts().size(), 1u);
    EXPECT_EQ(server_.Posts()[0], R"({"a":1})");
}

}  // namespace
