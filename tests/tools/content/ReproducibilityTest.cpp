// The content is a pure function of the tool's version: two builds give identical bytes, whatever
// the number of threads or songs asked for.

#include <gtest/gtest.h>

#include <map>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/lib/ContentBuilder.h"

namespace {

using namespace content_test;
namespace fs = std::filesystem;

std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadFile(e.path());
    return files;
}

TEST(ContentReproducibility, TwoBuildsWithDifferentThreadCountsAreIdenticalToTheByte) {
    fs::path base = fs::temp_directory_path() / ("velmora-content-test-" + std::to_string(::getpid()));
    fs::remove_all(base);
    content::BuildOptions a, b;
    a.outDir = (base / "a").string();
    b.outDir = (base / "b").string();
    a.songLimit = b.songLimit = 2;
    a.threads = 2;
    b.threads = 1;
    content::BuildContent(a);
    content::BuildContent(b);
    auto ta = Tree(base / "a"), tb = Tree(base / "b");
    ASSERT_EQ(ta.size(), tb.size());
    for (const auto& [name, bytes] : ta) {
        ASSERT_TRUE(tb.count(name)) << name;
        EXPECT_TRUE(bytes == tb[name]) << name << " differs";
    }
    // The songs and effects equal those of the build's full content folder too.
    for (const auto& [name, bytes] : ta) {
        if (name.ends_with(".mp3") || name.ends_with(".csv") || name == "categories.json") {
            EXPECT_TRUE(bytes == ReadFile(ContentDir() / name)) << name << " differs from the full build";
        }
    }
    fs::remove_all(base);
}

}  // namespace
