// velmora-content: builds the bundled content folder (songs, previews, sound effects, catalogue,
// categories, language table and remote tunables).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/content/lib/ContentBuilder.h"

namespace {

// Returns the exit code for a bad command line, so main can write "return Usage()". A failed build
// exits with 1 instead.
int Usage() {
    std::fprintf(
        stderr,
        "usage: velmora-content --out DIR [--base-url URL] [--songs N] [--threads N] [--report]\n"
        "  --out DIR       folder to write (created when missing)\n"
        "  --base-url URL  address DIR is served from; adds the content addresses to remote-config.json\n"
        "  --songs N       only the first N songs of the catalogue\n"
        "  --threads N     worker threads (default: one per core, at most 8)\n"
        "  --report        print loudness and spectrum of every section\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    content::BuildOptions options;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures i by reference and steps it, so the loop doesn't read the value again as an
        // option. It takes the next argument whatever it looks like: "--out --report" names a
        // folder "--report".
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--out") {
            const char* v = value();
            if (!v) return Usage();
            options.outDir = v;
        } else if (arg == "--base-url") {
            const char* v = value();
            if (!v) return Usage();
            options.baseUrl = v;
            while (!options.baseUrl.empty() && options.baseUrl.back() == '/') options.baseUrl.pop_back();
        } else if (arg == "--songs" || arg == "--threads") {
            const char* v = value();
            if (!v) return Usage();
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            // Rejects trailing characters such as "12x". The upper bound also catches numbers too
            // large for long, which strtol caps at its limit, and makes the narrowing to int
            // lossless.
            if (*end || n < 0 || n > 1000) return Usage();
            (arg == "--songs" ? options.songLimit : options.threads) = static_cast<int>(n);
        } else if (arg == "--report") {
            report = true;
        } else {
            return Usage();
        }
    }
    // Checked after the loop because options may come in any order.
    if (options.outDir.empty()) return Usage();
    // Ties the section analysis to the printed report, the one place here that reads its results.
    options.analyse = report;

    try {
        std::vector<content::SongReport> songs = content::BuildContent(options);
        for (const content::SongReport& s : songs) {
            std::printf("%-30s %6.1f s  %6.2f dBFS RMS\n", s.path.c_str(), s.seconds, s.rmsDb);
            // Testing report first means sectionStats is not indexed when no analysis was
            // requested. When it was, entry k must describe section k.
            for (size_t k = 0; report && k < s.sections.size(); ++k) {
                const content::SectionSpan& sec = s.sections[k];
                const content::AudioStats& st = s.sectionStats[k];
                std::printf(
                    "    %-5s %6.1f-%6.1f s  rms %6.2f dB  low %4.1f%% mid %4.1f%% high %4.1f%%  "
                    "centroid %5.0f Hz  in key %4.1f%%\n",
                    sec.name.c_str(), sec.start, sec.end, st.rmsDb, 100 * st.lowShare, 100 * st.midShare,
                    100 * st.highShare, st.centroidHz, 100 * st.inKey);
            }
        }
        std::printf("wrote %zu songs to %s\n", songs.size(), options.outDir.c_str());
    } catch (const std::exception& e) {
        // A build that throws ends with its message on stderr and exit code 1, and the closing
        // summary is not printed.
        std::fprintf(stderr, "velmora-content: %s\n", e.what());
        return 1;
    }
    return 0;
}
