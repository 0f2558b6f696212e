#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lum {

// True for the sheets of the built-in tables "A" ... "J", which nothing may write.
bool IsBuiltInTableSheet(std::string_view sheetName);

// Writes that no user action can cause: the windows offer no way to edit a built-in
// table or a record the sheet does not have, so a caller that asks for one is wrong.
// Both are thrown before anything has changed; what() is German all the same, since a
// window may show it.

// A write into a built-in table "A" ... "J".
class BuiltInTableWrite : public std::logic_error {
public:
    explicit BuiltInTableWrite(const std::string& sheet);
    const std::string& sheet() const { return sheet_; }

private:
    std::string sheet_;
};

// A write into a record beyond the last one of its sheet.
class RecordOutOfRange : public std::out_of_range {
public:
    RecordOutOfRange(const std::string& sheet, std::size_t record, std::size_t recordCount);
    const std::string& sheet() const { return sheet_; }
    std::size_t record() const { return record_; }

private:
    std::string sheet_;
    std::size_t record_;
};

} // namespace lum
