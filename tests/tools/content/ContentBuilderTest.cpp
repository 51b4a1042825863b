// A content build that cannot write its folder fails with a message instead of aborting.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/content/lib/ContentBuilder.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentBuild, AFolderThatCannotBeWrittenIsAnErrorNotACrash) {
    const fs::path file = fs::temp_directory_path() / ("velmora-content-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "not a folder";
    content::BuildOptions options;
    options.outDir = (file / "content").string();
    options.songLimit = 0;  // the small files, written on the calling thread while the workers run
    options.threads = 2;
    EXPECT_THROW(content::BuildContent(options), std::runtime_error);
    fs::remove(file);
}

}  // namespace
