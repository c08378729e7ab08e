// Prints the calendar time a thread of its own reads ("thread SECONDS"), then
// the calendar time as the program sees it through each of the C library's
// calls, then again after Sleep(1500), with how far the monotonic clock moved
// meanwhile and what timeGetTime reads after it: "slept MS clock READING".
#include <sys/time.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "mmsystem.h"
#include "win32.h"

namespace {

long long MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

void PrintCalendar() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    timespec ts{}, coarse{}, utc{};
    clock_gettime(CLOCK_REALTIME, &ts);
    clock_gettime(CLOCK_REALTIME_COARSE, &coarse);
    timespec_get(&utc, TIME_UTC);
    const auto chrono = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::printf("time %lld\n", static_cast<long long>(time(nullptr)));
    std::printf("gettimeofday %lld.%06ld\n", static_cast<long long>(tv.tv_sec), tv.tv_usec);
    std::printf("realtime %lld.%09ld\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
    std::printf("coarse %lld.%09ld\n", static_cast<long long>(coarse.tv_sec), coarse.tv_nsec);
    std::printf("timespec_get %lld.%09ld\n", static_cast<long long>(utc.tv_sec), utc.tv_nsec);
    std::printf("system_clock %lld\n", static_cast<long long>(chrono.count()));
}

}  // namespace

int main() {
    long long other = 0;
    std::thread([&] { other = time(nullptr); }).join();
    std::printf("thread %lld\n", other);
    PrintCalendar();
    const long long before = MonotonicMs();
    Sleep(1500);
    std::printf("slept %lld clock %u\n", MonotonicMs() - before, timeGetTime());
    PrintCalendar();
    return 0;
}
