// Downloads one song-sized file (5 MB by default) from nginx on a free loopback port the way the
// catalogue fetches songs (a resumable download written to a temporary file, flushed and renamed),
// the same transfer held in memory, and the same address with `curl -s -o /dev/null` (its own
// transfer time) and with `curl -o FILE` plus the same flush, in alternating rounds of the same
// run; prints the medians and the ratios as one JSON line.
//
//   bench_download [MEGABYTES] [ROUNDS]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "tests/support/NginxServer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double GameDownload(const std::string& url, const fs::path& target) {
    fs::remove(target);
    auto start = Clock::now();
    engine::WebRequest request = engine::WebRequest::Download(url, target.string());
    request.SetResumable(true);
    request.SetMaxBytes(50ull << 20);
    request.SetLowSpeedLimit(1024, 15);
    request.Send();
    request.Wait(120);
    double took = Seconds(start);
    if (!request.error().empty()) std::fprintf(stderr, "download failed: %s\n", request.error().c_str());
    return took;
}

// The same transfer held in memory: the transfer alone, without the file's write, flush and rename.
double MemoryDownload(const std::string& url) {
    auto start = Clock::now();
    engine::WebRequest request = engine::WebRequest::Get(url);
    request.SetMaxBytes(50ull << 20);
    request.Send();
    request.Wait(120);
    return Seconds(start);
}

// curl's own transfer time (`-w %{time_total}`), so its process start is not counted against it.
double CurlDownload(const std::string& url) {
    std::string command = "curl -s -o /dev/null -w '%{time_total}' '" + url + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    double seconds = 0;
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) std::fprintf(stderr, "curl failed\n");
    if (pipe) ::pclose(pipe);
    return seconds;
}

// curl writing the same file, then the flush the game's safe save adds: the same durability.
double CurlToDisk(const std::string& url, const fs::path& target) {
    fs::remove(target);
    auto start = Clock::now();
    std::string command = "curl -s -o '" + target.string() + "' '" + url + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "curl failed\n");
    int fd = ::open(target.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    fs::path folder = fs::temp_directory_path() / ("velmora-download-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "content");
    {
        std::mt19937 random(1);
        std::string bytes(static_cast<size_t>(megabytes) << 20, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        std::ofstream(folder / "content" / "Bench Song.mp3", std::ios::binary) << bytes;
    }
    std::vector<double> game, memory, curl, curlDisk;
    {
        NginxServer nginx((folder / "content").string());
        const std::string url = nginx.Url("/Bench%20Song.mp3");
        GameDownload(url, folder / "warm.mp3");  // the file in the page cache, the server warmed up
        for (int i = 0; i < rounds; ++i) {
            game.push_back(GameDownload(url, folder / "Bench Song.mp3"));
            memory.push_back(MemoryDownload(url));
            curl.push_back(CurlDownload(url));
            curlDisk.push_back(CurlToDisk(url, folder / "curl.mp3"));
        }
    }
    const double bytes = static_cast<double>(megabytes) * 1024 * 1024;
    const double gameMedian = Median(game), memoryMedian = Median(memory), curlMedian = Median(curl);
    const double curlDiskMedian = Median(curlDisk);
    std::printf(
        "{\"megabytes\":%d,\"rounds\":%d,\"game_s\":%.4f,\"memory_s\":%.4f,\"curl_s\":%.4f,\"game_MBps\":%."
        "1f,"
        "\"memory_MBps\":%.1f,\"curl_MBps\":%.1f,\"throughput_ratio\":%.3f,\"transfer_only_ratio\":%.3f,"
        "\"curl_to_disk_s\":%.4f,\"same_durability_ratio\":%.3f}\n",
        megabytes, rounds, gameMedian, memoryMedian, curlMedian, bytes / gameMedian / 1e6,
        bytes / memoryMedian / 1e6, bytes / curlMedian / 1e6, curlMedian / gameMedian,
        curlMedian / memoryMedian, curlDiskMedian, curlDiskMedian / gameMedian);
    fs::remove_all(folder);
    return 0;
}
