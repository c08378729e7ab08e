/*
 * Parses a ZOLT_INPUT script one line at a time into a Script. The first word of each line is a
 * tick. What follows is either a clock or calendar reading, the 'end' marker, or an event matched
 * against kSyntax, whose numbers are range-checked and stored in ScriptEvent fields through member
 * pointers. The first bad line stops the parse with a NAME:LINE message. At the end, events are
 * stable-sorted by tick, while readings must already come in order.
 */
#include "core/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace platform {
namespace {

// A number an event takes: the field it goes to and its range.
struct Argument {
    // A member pointer, so one table entry can fill key, button, dx or any other int field of an
    // event.
    int ScriptEvent::*field;
    int min, max;
};

// 2^30 keeps free numbers well inside int, so a value that passes its range converts to int
// unchanged.
constexpr int kAny = 1 << 30;
// The last second a calendar reading may hold: its nanoseconds since 1970 fit 64 bits.
constexpr long long kLastReadableSecond = INT64_MAX / 1'000'000'000 - 1;
// Key codes fill one byte (0 to 255); buttons run from 0 to 3, as ScriptEvent numbers them.
constexpr Argument kKey{&ScriptEvent::key, 0, 255};
constexpr Argument kButton{&ScriptEvent::button, 0, 3};

// Constant, so it is ready while the settings are read as the library loads.
struct EventSyntax {
    const char* words;  // the event's words after the tick
    ScriptEventKind kind;
    size_t argumentCount;
    // Only the first argumentCount entries are read; events with fewer numbers leave the rest
    // value-initialized.
    Argument arguments[2];
};

constexpr Argument kAnyNumber(int ScriptEvent::*field) {
    return {field, -kAny, kAny};
}

// Tried in this order, and the first entry whose words equal the line's words after the tick wins;
// the count of the numbers that follow is checked only afterwards.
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

// from_chars must use up the whole word, so '12x', an empty word and '+5' all fail (from_chars
// takes no plus sign). A minus sign parses, and the range check then decides.
bool ParseInt(const std::string& word, long long min, long long max, long long& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= min && value <= max;
}

// Splits on any whitespace, so tabs and runs of spaces separate words alike.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Takes "MS from CALL" or "SECONDS NANOSECONDS from CALL" after the reading's
// word, in order after the last reading of its kind.
std::optional<std::string> ParseReading(const std::vector<std::string>& words, uint64_t tick,
                                        std::vector<ClockReading>& readings) {
    // words[1] exists, because ParseScript calls this only when the second word is 'clock' or
    // 'calendar'. For example, '7 clock 1500 from 2' has 2 + 1 + 2 = 5 words.
    const bool calendar = words[1] == "calendar";
    const size_t values = calendar ? 2 : 1;
    const char* form =
        calendar ? "'calendar' takes SECONDS NANOSECONDS from CALL" : "'clock' takes MS from CALL";
    if (words.size() != 2 + values + 2 || words[2 + values] != "from") return form;
    ClockReading reading;
    reading.tick = tick;
    long long value, nanoseconds = 0, call;
    // A millisecond reading fits uint32_t, like the value timeGetTime returns. Calendar seconds
    // stop at kLastReadableSecond.
    const long long maxValue = calendar ? kLastReadableSecond : UINT32_MAX;
    if (!ParseInt(words[2], 0, maxValue, value) ||
        (calendar && !ParseInt(words[3], 0, 999'999'999, nanoseconds)) ||
        !ParseInt(words.back(), 1, INT64_MAX, call)) {
        return form;
    }
    reading.value = value;
    reading.nanoseconds = nanoseconds;
    reading.call = static_cast<uint64_t>(call);
    // Compared as (tick, call) pairs. After tick 3 call 1, tick 3 call 2 passes. A repeat of tick
    // 3 call 2, or tick 2 after tick 3, fails.
    if (!readings.empty() && std::pair(readings.back().tick, readings.back().call) >=
                                 std::pair(reading.tick, reading.call)) {
        return std::string("'") + words[1] + "' reading not after the one before it";
    }
    readings.push_back(reading);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseScript(std::string_view text, std::string_view name,
                                       Script& script) {
    // The script is reset first, so nothing from an earlier parse survives. A failed parse leaves
    // whatever was read before the bad line.
    script = Script{};
    std::vector<ScriptEvent>& events = script.events;
    size_t lineNumber = 0;
    // The loop runs to <= size so that a last line without a newline is still read. Text ending in
    // '\n' yields one more, empty, line, which is skipped.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A '#' anywhere cuts off the rest of the line, so a comment may follow an event on the
        // same line.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& what) {
            std::ostringstream msg;
            msg << name << ":" << lineNumber << ": " << what;
            return msg.str();
        };
        // Clock readings and the end may come before the first tick (tick 0);
        // events may not.
        const bool reading = words.size() > 1 && (words[1] == "clock" || words[1] == "calendar");
        const bool ending = words.size() > 1 && words[1] == "end";
        long long tick;
        // Tick 0 is allowed only for readings and 'end'. For example, '0 key down 30' fails, and
        // the message says '1 or more'.
        if (!ParseInt(words[0], reading || ending ? 0 : 1, INT64_MAX, tick)) {
            return fail("'" + words[0] + "' is not a tick number (" +
                        (reading || ending ? "0" : "1") + " or more)");
        }
        // Every line counts toward lastTick, readings included, so a replay without 'end' can stop
        // at the last line.
        script.lastTick = std::max(script.lastTick, static_cast<uint64_t>(tick));
        if (ending) {
            // Only the bare form '5 end' is accepted. If several 'end' lines appear, the last one
            // read wins.
            if (words.size() != 2) return fail("'end' takes no number");
            script.end = static_cast<uint64_t>(tick);
            continue;
        }
        if (reading) {
            auto& readings = words[1] == "clock" ? script.clock : script.calendar;
            if (auto error = ParseReading(words, static_cast<uint64_t>(tick), readings)) {
                return fail(*error);
            }
            continue;
        }
        const EventSyntax* match = nullptr;
        size_t used = 0;
        for (const EventSyntax& syntax : kSyntax) {
            // The syntax words are split again for each line. For example, '4 mouse move 3 -2'
            // matches 'mouse move', with used = 3 and two numbers left.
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
        // Extra words fail as well: '4 close 1' reports that 'close' takes 0 number(s).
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
            // Free numbers must lie within plus or minus 2^30, keys within 0 to 255, and buttons
            // within 0 to 3.
            if (!ParseInt(words[used + i], argument.min, argument.max, value)) {
                return fail("'" + words[used + i] + "' is not a number from " +
                            std::to_string(argument.min) + " to " + std::to_string(argument.max));
            }
            event.*argument.field = static_cast<int>(value);
        }
        events.push_back(event);
    }
    // A stable sort keeps the file's order within a tick, so '3 key down 30' written before '3 key
    // up 30' stays a press followed by a release. Readings are not sorted, since ParseReading
    // already refuses them out of order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.tick < y.tick; });
    return std::nullopt;
}

}  // namespace platform
