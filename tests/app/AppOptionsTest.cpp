// The command line: a content server given as anything but an address is refused up front, with
// a message that says what to give instead, rather than failing on every request later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

TEST(AppOptions, TheContentServerIsAnHttpHttpsOrFileAddress) {
    const std::vector<std::string> taken = {"http://127.0.0.1:8080/", "https://example.org/velmora",
                                            "HTTP://example.org/", "file:///srv/velmora/content/"};
    for (const std::string& address : taken) {
        std::string error;
        auto options = AppOptions::Parse({"--content", address}, error);
        ASSERT_TRUE(options) << address << ": " << error;
        EXPECT_EQ(options->content, address);
    }
    const std::vector<std::string> refused = {"/srv/velmora/content", "content/", "example.org/velmora",
                                              "ftp://example.org/",   "http://",  ""};
    for (const std::string& address : refused) {
        std::string error;
        EXPECT_FALSE(AppOptions::Parse({"--content", address}, error)) << address;
        EXPECT_NE(error.find("file://"), std::string::npos) << address << ": " << error;
    }
}

}  // namespace
