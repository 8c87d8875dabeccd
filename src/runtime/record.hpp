#pragma once

namespace rg {

// Base of every record that lives in a file of its own (weapon records, power-up kinds...).
// A record file names its kind in a "type" member, so one abstract base can be loaded from
// a folder that holds records of several kinds; the asset cache keeps one object per file
// whatever base it is asked for. Records are long-lived and may be changed in memory.
class Record {
public:
    Record() = default;
    virtual ~Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
};

} // namespace rg
