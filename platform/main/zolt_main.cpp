// The program's entry point: calls the Windows-style wWinMain with the
// program's instance, no previous instance, the arguments as one wide command
// line, and the normal show command, and ends with what it returns.
#include <cstdlib>
#include <string>

#include "win32.h"
#include "win32_modules.h"

int main(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool quote = arg.empty() || arg.find(' ') != std::string::npos;
        if (i > 1) line += ' ';
        line += quote ? "\"" + arg + "\"" : arg;
    }
    std::wstring commandLine(size_t(MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0)),
                             L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, commandLine.data(), int(commandLine.size()));
    if (!commandLine.empty()) commandLine.pop_back();  // its terminating zero
    // Ends the program as returning from main does; in a web page, where the
    // loop may have been resumed by the browser, main's return would end nothing.
    std::exit(wWinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL));
}
