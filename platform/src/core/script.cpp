#include "core/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace platform {
namespace {

// A number an event takes: the field it goes to and its range.
struct Argument {
    int ScriptEvent::*field;
    int min, max;
};

constexpr int kAny = 1 << 30;
constexpr Argument kKey{&ScriptEvent::key, 0, 255};
constexpr Argument kButton{&ScriptEvent::button, 0, 3};

// Constant, so it is ready while the settings are read as the library loads.
struct EventSyntax {
    const char* words;  // the event's words after the tick
    ScriptEventKind kind;
    size_t argumentCount;
    Argument arguments[2];
};

constexpr Argument kAnyNumber(int ScriptEvent::*field) {
    return {field, -kAny, kAny};
}

constexpr EventSyntax kSyntax[] = {
    {"key down", ScriptEventKind::KeyDown, 1, {kKey}},
    {"key up", ScriptEventKind::KeyUp, 1, {kKey}},
    {"mouse move",
     ScriptEventKind::MouseMove,
     2,
     {kAnyNumber(&ScriptEvent::dx), kAnyNumber(&ScriptEvent::dy)}},
    {"mouse wheel", ScriptEventKind::MouseWheel, 1, {kAnyNumber(&ScriptEvent::wheel)}},
    {"mouse down", ScriptEventKind::MouseDown, 1, {kButton}},
    {"mouse up", ScriptEventKind::MouseUp, 1, {kButton}},
    {"cursor",
     ScriptEventKind::Cursor,
     2,
     {kAnyNumber(&ScriptEvent::x), kAnyNumber(&ScriptEvent::y)}},
    {"focus out", ScriptEventKind::FocusOut, 0, {}},
    {"focus in", ScriptEventKind::FocusIn, 0, {}},
    {"close", ScriptEventKind::Close, 0, {}},
    {"device lost", ScriptEventKind::DeviceLost, 0, {}},
    {"device notreset", ScriptEventKind::DeviceNotReset, 0, {}},
    {"device ok", ScriptEventKind::DeviceOk, 0, {}},
    {"device error", ScriptEventKind::DeviceError, 0, {}},
};

bool ParseInt(const std::string& word, long long min, long long max, long long& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= min && value <= max;
}

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

std::optional<std::string> ParseScript(std::string_view text, std::string_view name,
                                       std::vector<ScriptEvent>& events) {
    events.clear();
    size_t lineNumber = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& what) {
            std::ostringstream msg;
            msg << name << ":" << lineNumber << ": " << what;
            return msg.str();
        };
        long long tick;
        if (!ParseInt(words[0], 1, INT64_MAX, tick)) {
            return fail("'" + words[0] + "' is not a tick number (1 or more)");
        }
        const EventSyntax* match = nullptr;
        size_t used = 0;
        for (const EventSyntax& syntax : kSyntax) {
            std::vector<std::string> want = Words(syntax.words);
            if (words.size() >= 1 + want.size() &&
                std::equal(want.begin(), want.end(), words.begin() + 1)) {
                match = &syntax;
                used = 1 + want.size();
                break;
            }
        }
        if (!match) {
            std::string rest;
            for (size_t i = 1; i < words.size(); ++i) rest += (i > 1 ? " " : "") + words[i];
            return fail("unknown event '" + rest + "'");
        }
        if (words.size() - used != match->argumentCount) {
            return fail(std::string("'") + match->words + "' takes " +
                        std::to_string(match->argumentCount) + " number(s)");
        }
        ScriptEvent event;
        event.tick = static_cast<uint64_t>(tick);
        event.kind = match->kind;
        for (size_t i = 0; i < match->argumentCount; ++i) {
            const Argument& argument = match->arguments[i];
            long long value;
            if (!ParseInt(words[used + i], argument.min, argument.max, value)) {
                return fail("'" + words[used + i] + "' is not a number from " +
                            std::to_string(argument.min) + " to " + std::to_string(argument.max));
            }
            event.*argument.field = static_cast<int>(value);
        }
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.tick < y.tick; });
    return std::nullopt;
}

}  // namespace platform
