// A text file the platform writes a line at a time as a run goes (the trace,
// the recording): each line reaches the file whole as it is written, so a run
// cut short leaves every line written so far. A file that cannot be opened or
// written stops the program with a message naming its setting.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {

class LineFile {
public:
    // Opens path for the setting named; "-" is standard error; empty: no file.
    LineFile(const char* setting, const std::string& path);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    void Write(const std::string& line);

private:
    const char* setting_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool owned_ = false;
    std::mutex lock_;
};

}  // namespace platform
