// The files the platform writes on request (trace, recorded sound, captured
// frames): their folders are made when missing, and a path that still cannot
// be written stops the program with a message, as a bad setting does.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Makes the missing folders above a file and checks that the file can be
// written, without changing a file that is already there. The reason when not.
std::optional<std::string> PrepareOutputFile(const std::string& path);

// Makes the folder and its missing parents and checks that files can be made
// in it. The reason when not.
std::optional<std::string> PrepareOutputFolder(const std::string& folder);

// "zolt: SETTING: cannot write 'PATH': WHY" on standard error, then exit status 2.
[[noreturn]] void StopForUnwritable(const char* setting, const std::string& path,
                                    const std::string& why);

}  // namespace platform
