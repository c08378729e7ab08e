// A plain window of the platform for the in-process input tests.
#pragma once

#include <gtest/gtest.h>

#include "win32.h"

inline LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A 300 x 200 window of the given style at (x, y).
inline HWND MakeTestWindow(DWORD style, int x, int y) {
    static const ATOM atom = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = TestWindowProc;
        wc.lpszClassName = L"input test";
        return RegisterClassExW(&wc);
    }();
    EXPECT_NE(atom, 0);
    return CreateWindowExW(0, L"input test", L"", style, x, y, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
}
