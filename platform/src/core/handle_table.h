// The records behind the opaque handles the platform hands out (windows,
// cursors, files, multimedia files). Each record added gets a new handle; a
// handle names its record until the record is taken out, and a stale or
// invented handle names nothing, so callers can check a handle before using it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace platform {

template <typename Handle, typename Record>
class HandleTable {
public:
    // Handles count up from first in steps of two: never null, never reused.
    explicit HandleTable(uintptr_t first) : next_(first) {}

    Handle Add(std::unique_ptr<Record> record) {
        const uintptr_t value = next_;
        next_ += 2;
        records_.emplace(value, std::move(record));
        return reinterpret_cast<Handle>(value);
    }

    // The record a handle names, or null.
    Record* Find(Handle handle) const {
        auto it = records_.find(reinterpret_cast<uintptr_t>(handle));
        return it == records_.end() ? nullptr : it->second.get();
    }

    // Takes the record out, so its handle names nothing from now on; null when
    // the handle names nothing.
    std::unique_ptr<Record> Take(Handle handle) {
        auto node = records_.extract(reinterpret_cast<uintptr_t>(handle));
        return node ? std::move(node.mapped()) : nullptr;
    }

    // The records in the order they were added, as (handle value, record) pairs.
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::map<uintptr_t, std::unique_ptr<Record>> records_;
    uintptr_t next_;
};

}  // namespace platform
