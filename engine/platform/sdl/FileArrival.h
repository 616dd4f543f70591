#pragma once

#include <functional>
#include <string>

namespace engine::sdl {

// A file the page is still streaming in behind the title (a browser; files on a disk are there
// or missing, never coming): whether it is on its way, and a call once it is in.
class FileArrival {
  public:
    FileArrival() = default;
    ~FileArrival();
    FileArrival(const FileArrival&) = delete;
    FileArrival& operator=(const FileArrival&) = delete;

    static bool isArriving(const std::string& path);

    // Calls `arrived` from the page's event loop once `path` is in, unless cancelled first; a
    // later call replaces an earlier one.
    void await(std::string path, std::function<void()> arrived);
    void cancel();

  private:
    static void check(void* arrival);

    std::string path_;
    std::function<void()> arrived_;
    long timer_ = 0;
};

}  // namespace engine::sdl
