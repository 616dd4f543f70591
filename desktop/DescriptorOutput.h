#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace driver {

// A stream buffer over a file descriptor that remembers why a write failed (a full disk, a
// closed descriptor, a reader that went away), so that the run can end saying so instead of
// playing on into nothing. Buffered, a line at a time on a terminal; once a write has failed,
// nothing more is written and every write fails.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // Empty while every byte has gone out.
    const std::string& problem() const { return problem_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    bool writeBuffered();

    int fd_;
    bool lineBuffered_;
    std::string problem_;
    std::array<char, 8192> buffer_{};
};

}  // namespace driver
