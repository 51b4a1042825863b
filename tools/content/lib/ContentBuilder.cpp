#include "tools/content/lib/ContentBuilder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "tools/content/lib/Localization.h"
#include "tools/content/lib/Mp3Encoder.h"
#include "tools/content/lib/RemoteConfig.h"
#include "tools/content/lib/SfxSynth.h"

namespace content {

namespace fs = std::filesystem;

namespace {

const char* kBundledSong = "Veraduv Ovuru Zizeredav.mp3";

// Writes beside the target and renames, so whoever reads the folder (a content server, a game
// running from it) never sees half a file.
void WriteFile(const fs::path& path, const void* data, size_t size) {
    fs::create_directories(path.parent_path());
    fs::path temp = path;
    temp += ".tmp";
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    f.close();
    if (!f) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error("cannot write " + path.string());
    }
    fs::rename(temp, path);
}

void WriteText(const fs::path& path, const std::string& text) { WriteFile(path, text.data(), text.size()); }

// The excerpt played on the song list: from the first drop, with short fades at both ends. It is
// faded a chunk at a time on its way into the encoder, so no copy of it is held.
std::vector<uint8_t> EncodePreview(const RenderedSong& song) {
    double start = 0;
    for (const SectionSpan& s : song.sections)
        if (s.name == "drop") {
            start = s.start;
            break;
        }
    double songSeconds = double(song.pcm.size()) / kSampleRate;
    start = std::max(0.0, std::min(start, songSeconds - kPreviewSeconds));
    size_t a = static_cast<size_t>(SecondsToSample(start));
    size_t n = std::min(song.pcm.size() - a, static_cast<size_t>(SecondsToSample(kPreviewSeconds)));
    Mp3Encoder encoder(n);
    Stereo chunk(Mp3Encoder::kChunkFrames);
    const double fadeIn = 0.3 * kSampleRate, fadeOut = 1.5 * kSampleRate;
    for (size_t c0 = 0; c0 < n; c0 += chunk.size()) {
        const size_t count = std::min(chunk.size(), n - c0);
        for (size_t k = 0; k < count; ++k) {
            const size_t i = c0 + k;
            double g = std::min({1.0, i / fadeIn, (n - i) / fadeOut});
            chunk.l[k] = static_cast<float>(song.pcm.l[a + i] * g);
            chunk.r[k] = static_cast<float>(song.pcm.r[a + i] * g);
        }
        encoder.Encode(chunk.l.data(), chunk.r.data(), count);
    }
    return encoder.Finish();
}

// Renders one song and writes it and its preview. Only the song's own mix is held throughout.
SongReport BuildSong(const SongSpec& plan, const fs::path& out, bool analyse) {
    const RenderedSong song = RenderSong(plan);
    SongReport r;
    r.path = plan.path;
    r.seconds = double(song.pcm.size()) / kSampleRate;
    r.rmsDb = RmsDb(song.pcm, 0, r.seconds);
    r.sections = song.sections;
    if (analyse)
        for (const SectionSpan& s : song.sections)
            r.sectionStats.push_back(Analyse(song.pcm, s.start, s.end, plan.tonic, plan.minor));
    {
        const std::vector<uint8_t> mp3 = EncodeMp3(song.pcm);
        WriteFile(out / plan.path, mp3.data(), mp3.size());
        if (plan.path == kBundledSong) WriteFile(out / "builtin" / plan.path, mp3.data(), mp3.size());
    }
    const std::vector<uint8_t> preview = EncodePreview(song);
    WriteFile(out / "Preview" / plan.path, preview.data(), preview.size());
    return r;
}

// The sound effects, catalogue, categories, language table and remote tunables.
void WriteSmallFiles(const fs::path& out, const std::vector<SongSpec>& songs, const std::string& baseUrl) {
    for (const SfxClip& clip : RenderSoundEffects()) {
        std::vector<uint8_t> mp3 = EncodeMp3(clip.pcm);
        WriteFile(out / "Sfx" / (clip.name + ".mp3"), mp3.data(), mp3.size());
    }
    const std::string catalogue = CatalogueJson(songs);
    const std::string language = LocalizationCsv();
    WriteText(out / "songconfig.json", catalogue);
    WriteText(out / "categories.json", CategoriesJson());
    WriteText(out / "localization.csv", language);
    WriteText(out / "remote-config.json", RemoteConfigJson(baseUrl));
    WriteText(out / "builtin" / "Sound" / "songconfig.json", catalogue);
    WriteText(out / "builtin" / "localization.csv", language);
}

}  // namespace

std::vector<SongSpec> SelectedSongs(int songLimit) {
    std::vector<SongSpec> songs = CatalogueSongs();
    if (songLimit >= 0 && songLimit < static_cast<int>(songs.size())) songs.resize(songLimit);
    return songs;
}

std::vector<SongReport> BuildContent(const BuildOptions& options) {
    const fs::path out(options.outDir);
    const std::vector<SongSpec> songs = SelectedSongs(options.songLimit);
    std::vector<SongReport> reports(songs.size());

    // Songs in parallel: each worker takes the next song, so the work is spread but every file's
    // content depends only on its own song. The longest go first, so the last ones to finish are
    // short and the workers end close together.
    std::vector<size_t> order(songs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return SongSeconds(songs[a]) > SongSeconds(songs[b]); });
    int threads = options.threads > 0
                      ? options.threads
                      : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&] {
        for (size_t k = next++; k < order.size(); k = next++) {
            const size_t i = order[k];
            try {
                reports[i] = BuildSong(songs[i], out, options.analyse);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (error.empty()) error = songs[i].path + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);

    // Meanwhile, the small files. A failure here is reported like a song's, once the workers are
    // done: leaving with workers still running would abort the program.
    try {
        WriteSmallFiles(out, songs, options.baseUrl);
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (error.empty()) error = e.what();
    }

    for (std::thread& t : pool) t.join();
    if (!error.empty()) throw std::runtime_error(error);
    return reports;
}

}  // namespace content
