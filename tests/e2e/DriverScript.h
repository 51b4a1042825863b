#pragma once
// A driver script that remembers where each command's answer will be.
#include <cstddef>
#include <string>

class Script {
  public:
    size_t operator()(const std::string& command) {
        text_ += command + "\n";
        return count_++;
    }
    std::string text() const { return text_ + "quit\n"; }
    std::string commands() const { return text_; }  // without the closing quit
    size_t size() const { return count_; }

  private:
    std::string text_;
    size_t count_ = 0;
};
