/*
 * Turns the argument list into a checked set of settings or into one error sentence. Parse walks
 * the arguments from left to right, takes the word after an option as its value and checks it on
 * the spot. Rules that tie two options together wait until the walk is over, so those options may
 * come in either order. The first problem ends the parse with an empty optional and the reason in
 * the caller's string. A repeated option simply overwrites its earlier value.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

// True only when the whole text is one decimal number that fits a long long: from_chars skips no
// blanks and takes no plus sign, so "-3" passes while "+5", "12x" and an empty text fail. After a
// failure out may still have changed ("12x" leaves 12 in it), so test the result before using the
// number.
bool ParseInt(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The content server is reached by address only; a plain folder name would fail on every request.
bool IsContentAddress(const std::string& text) {
    size_t end = text.find("://");
    // end + 3 is where the part after "://" begins, so a scheme with nothing behind it is refused.
    if (end == std::string::npos || end + 3 == text.size()) return false;
    std::string scheme = text.substr(0, end);
    // The scheme is compared in lower case, so "HTTPS" is as good as "https". The cast to unsigned
    // char matters because tolower is undefined for negative char values.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "file";
}

}  // namespace

// The ranges and defaults in this text are written by hand; Parse's checks and the initial values
// in the header are what counts, so change them together.
std::string AppOptions::Usage() {
    return "usage: velmora [options]\n"
           "  --headless            no window, no sound device, fixed 1/60 s frames\n"
           "  --drive               read driver commands on standard input\n"
           "  --frames N            stop after N frames\n"
           "  --seed S              seed the random generator\n"
           "  --data-dir DIR        where settings, downloads and logs are kept\n"
           "  --content URL         the content server, an http(s):// or file:// address (default: the\n"
           "                        bundled content folder)\n"
           "  --screenshot FILE     write a PNG of the frame after --frames N (default 1)\n"
           "  --size WxH            window size (default 540x960)\n"
           "  --demo ui             open the engine demo scene\n"
           "  --song ID             start a run of the song ID (its path in the catalogue)\n"
           "  --theme N             with --song: play it in theme N (0..7; default: the song's)\n"
           "  --autoplay            a bot plays the run; headless, one JSON summary line at the end\n"
           "  --autoplay-miss N     the bot stops steering after N landings\n"
           "  --endless N           a headless autoplay run ends after N endless repetitions (default 2)\n"
           "  --render-scale S      the 3D scene at S (0.5..1) of the window's resolution; stored\n"
           "  --anti-aliasing on|off  multisampled 3D scene (default on; off on a software renderer);\n"
           "                        stored\n"
           "  --tempo FILE...       print each MP3's tempo and first beat as a JSON line, then exit\n"
           "  --help                this text\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the current option, or sets the error and returns null. It
        // captures i by reference, and moving i here makes the loop's own step pass over the
        // value. A value is taken as it stands, even when it starts with "--".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--drive") {
            o.drive = true;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return std::nullopt;
            // The comma expression stores the message and then yields nullopt, so one statement
            // does both. The upper limit also keeps the cast to int below free of overflow.
            if (!ParseInt(*v, n) || n < 0 || n > 1000000000)
                return error = "--frames needs a number >= 0", std::nullopt;
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            if (!ParseInt(*v, n)) return error = "--seed needs a whole number", std::nullopt;
            // A negative seed is accepted and wraps: -1 becomes 18446744073709551615.
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--content") {
            auto v = value("a URL");
            if (!v) return std::nullopt;
            if (!IsContentAddress(*v)) {
                error = "--content needs an http://, https:// or file:// address (a folder: file:///DIR/)";
                return std::nullopt;
            }
            o.content = *v;
        } else if (a == "--screenshot") {
            auto v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--demo") {
            auto v = value("a demo name");
            if (!v) return std::nullopt;
            if (*v != "ui") return error = "unknown demo: " + *v + " (known: ui)", std::nullopt;
            o.demo = *v;
        } else if (a == "--size") {
            auto v = value("WIDTHxHEIGHT");
            if (!v) return std::nullopt;
            // The first small x splits the value: "540x960" gives x = 3, width 540 and height 960.
            // "540x" fails because its empty second half is not a number.
            size_t x = v->find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192)
                return error = "--size needs WIDTHxHEIGHT, e.g. 540x960", std::nullopt;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--song") {
            auto v = value("a song id");
            if (!v) return std::nullopt;
            // An empty id has to be refused here, since an empty song is how the checks after the
            // loop recognise that --song was not given.
            if (v->empty()) return error = "--song needs a song id", std::nullopt;
            o.song = *v;
        } else if (a == "--theme") {
            auto v = value("a theme number");
            if (!v) return std::nullopt;
            if (!ParseInt(*v, n) || n < 0 || n > 7)
                return error = "--theme needs a number 0..7", std::nullopt;
            o.theme = static_cast<int>(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-miss") {
            auto v = value("a number of landings");
            if (!v) return std::nullopt;
            // 0 is a real value here; "not given" is -1, which this check keeps out.
            if (!ParseInt(*v, n) || n < 0 || n > 1000000)
                return error = "--autoplay-miss needs a number >= 0", std::nullopt;
            o.autoplayMiss = static_cast<int>(n);
        } else if (a == "--endless") {
            auto v = value("a number of repetitions");
            if (!v) return std::nullopt;
            if (!ParseInt(*v, n) || n < 0 || n > 1000)
                return error = "--endless needs a number 0..1000", std::nullopt;
            o.endless = static_cast<int>(n);
        } else if (a == "--render-scale") {
            auto v = value("a scale from 0.5 to 1");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double scale = std::strtod(v->c_str(), &end);
            // strtod leaves end on the first character it did not read, so anything but the
            // terminator there means leftovers, as in "0.8x". An empty text reads nothing yet ends
            // on the terminator, hence its own test. The range is written as a negation so that
            // NaN, which fails both comparisons, is refused too.
            if (v->empty() || *end || !(scale >= 0.5 && scale <= 1))
                return error = "--render-scale needs a number from 0.5 to 1", std::nullopt;
            o.renderScale = static_cast<float>(scale);
        } else if (a == "--anti-aliasing") {
            auto v = value("on or off");
            if (!v) return std::nullopt;
            if (*v != "on" && *v != "off") return error = "--anti-aliasing needs on or off", std::nullopt;
            // An int rather than a bool, because -1 has to stay free for "not given".
            o.antiAliasing = *v == "on" ? 1 : 0;
        } else if (a == "--tempo") {
            // Every argument after it is a file, so names that start with "--" work too.
            o.tempoFiles.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            if (o.tempoFiles.empty()) return error = "--tempo needs one or more files", std::nullopt;
            // The files took every remaining argument, so the walk must end here; the checks below
            // still apply to the options that came before.
            break;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    // From here on an empty string or -1 means that an option was not given, so the order on the
    // command line does not matter: "--theme 3 --song X" passes just like "--song X --theme 3".
    if (!o.screenshot.empty() && o.headless)
        return error = "--screenshot needs a window (drop --headless)", std::nullopt;
    if (o.theme >= 0 && o.song.empty()) return error = "--theme needs --song", std::nullopt;
    if (o.autoplayMiss >= 0 && !o.autoplay) return error = "--autoplay-miss needs --autoplay", std::nullopt;
    // With --drive the song may come later, through the play command, so only a bot with neither
    // source is refused.
    if (o.autoplay && o.song.empty() && !o.drive)
        return error = "--autoplay needs --song ID (or --drive and the play command)", std::nullopt;
    return o;
}
