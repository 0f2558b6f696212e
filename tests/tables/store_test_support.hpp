#pragma once

#include "support/run_command.hpp"
#include "support/test_paths.hpp"
#include "tables/bound_control.hpp"
#include "tables/character_table.hpp"
#include "tables/workbook/workbook_document.hpp"
#include "tables/workbook_file.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <cerrno>

#include "common/hex_text.hpp"

namespace lum::test {

// A fixture workbook copied into a scratch directory under the name the program uses.
inline std::filesystem::path CopyFixture(const ScratchDir& dir, const std::string& fixture,
                                         const std::string& name = "LUM-COD")
{
    const auto target = dir / name;
    std::filesystem::copy_file(FixturesDir() / "workbooks" / fixture, target);
    std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    return target;
}

// A workbook as it sits on disk: last changed long before anyone looks at it.
inline void MakeOld(const std::filesystem::path& path)
{
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The code text of the regular fixtures: sheet s = 1 ("A") ... 26, record k, field f.
inline std::string FixtureCode(int sheet, int record, int field)
{
    return HexByteText(static_cast<std::uint8_t>((record * 7 + field * 31 + sheet * 13) % 256));
}

// A field as the file on disk holds it, read with a fresh document (no store involved).
inline CellContent FieldOnDisk(const std::filesystem::path& path, const std::string& sheet, std::size_t record,
                               std::string_view field)
{
    const auto bytes = FileBytes(path);
    const auto document = WorkbookDocument::fromBytes(bytes, path.string());
    const CharacterTable table(document, sheet, path.string());
    return document.cell(table.sheetIndex(), CharacterTable::rowOf(record), *table.columnOf(field));
}

// Another program's edit of one cell: it reads the file, changes the cell and writes the
// file back in place or as a new file renamed over the old one.
inline void EditAsAnotherProgram(const std::filesystem::path& path, const std::string& sheet, std::size_t record,
                                 std::string_view field, const std::string& text, bool inPlace)
{
    auto document = WorkbookDocument::fromBytes(FileBytes(path), path.string());
    const CharacterTable table(document, sheet, path.string());
    document.setText(table.sheetIndex(), CharacterTable::rowOf(record), *table.columnOf(field), text);
    if (inPlace) {
        WriteBytes(path, document.toBytes());
        return;
    }
    const auto temporary = path.parent_path() / "other-program.tmp";
    WriteBytes(temporary, document.toBytes());
    std::filesystem::rename(temporary, path);
}

// The rows of every sheet as the independent reader prints them, one JSON array per row
// ("[0,\"0D\",...]"), by sheet name.
using DumpedSheets = std::map<std::string, std::vector<std::string>>;

inline DumpedSheets DumpWorkbook(const std::filesystem::path& path)
{
    const CommandResult result = RunCommand({XlsDumpTool().string(), path.string()});
    if (result.exitCode != 0)
        throw std::runtime_error("xls-dump failed on " + path.string());
    DumpedSheets sheets;
    std::istringstream lines(result.output);
    std::string line;
    std::vector<std::string>* rows = nullptr;
    while (std::getline(lines, line)) {
        const std::string namePrefix = "{\"name\":\"";
        if (line.rfind(namePrefix, 0) == 0) {
            const auto end = line.find('"', namePrefix.size());
            rows = &sheets[line.substr(namePrefix.size(), end - namePrefix.size())];
        } else if (rows != nullptr && line.rfind("[", 0) == 0) {
            if (line.size() > 1 && line.back() == ',')
                line.pop_back();
            rows->push_back(line);
        }
    }
    return sheets;
}

// The dumped row of a regular fixture record, with the given code texts.
inline std::string DumpedRecord(int record, const std::vector<std::string>& codes)
{
    std::string row = "[" + std::to_string(record);
    for (const auto& code : codes)
        row += ",\"" + code + "\"";
    return row + "]";
}

// Every step of a cursor operation as the doubles and handlers see it.
using Journal = std::vector<std::string>;

// A bound label: shows its field, raises a change when the caption differs after a fill.
class FakeLabel : public BoundControl {
public:
    FakeLabel(std::string field, Journal& journal) : field_(std::move(field)), journal_(journal) {}
    std::string dataField() const override { return field_; }
    void fill(const std::string& value) override
    {
        before_ = caption_;
        caption_ = value;
        journal_.push_back("fill " + field_);
    }
    void raiseChangeIfDifferent() override
    {
        if (caption_ == before_)
            return;
        journal_.push_back("change " + field_);
        if (onChange)
            onChange();
    }
    bool writesBack() const override { return false; }
    bool isChanged() const override { return false; }
    std::string currentText() const override { return caption_; }

    const std::string& caption() const { return caption_; }
    std::function<void()> onChange;

private:
    std::string field_;
    Journal& journal_;
    std::string caption_;
    std::string before_;
};

// A bound text box that writes back; type() is the user's (or the program's) edit.
class FakeTextBox : public BoundControl {
public:
    FakeTextBox(std::string field, Journal& journal) : field_(std::move(field)), journal_(journal) {}
    std::string dataField() const override { return field_; }
    void fill(const std::string& value) override
    {
        text_ = value;
        changed_ = false;
        journal_.push_back("fill " + field_);
    }
    void raiseChangeIfDifferent() override {}
    bool writesBack() const override { return true; }
    bool isChanged() const override { return changed_; }
    std::string currentText() const override { return text_; }

    void type(std::string text)
    {
        text_ = std::move(text);
        changed_ = true;
    }
    const std::string& text() const { return text_; }

private:
    std::string field_;
    Journal& journal_;
    std::string text_;
    bool changed_ = false;
};

// The system calls of saving, with one of them failing on request (after a first part
// of the bytes for Write) and every replacement noted.
class FaultyFileCalls : public FileCalls {
public:
    enum class Step { None, MakeTemporary, Write, Sync, Rename, SyncDirectory };

    void failAt(Step step, int error)
    {
        step_ = step;
        error_ = error;
        wroteSome_ = false;
    }
    int replacements() const { return replacements_; }
    Journal* journal = nullptr;

    int makeTemporary(std::string& pathTemplate) const override
    {
        return fails(Step::MakeTemporary) ? -1 : FileCalls::makeTemporary(pathTemplate);
    }
    ssize_t write(int fd, const void* data, std::size_t size) const override
    {
        if (step_ == Step::Write && wroteSome_)
            return fails(Step::Write) ? -1 : 0;
        wroteSome_ = step_ == Step::Write;
        return FileCalls::write(fd, data, step_ == Step::Write ? std::min<std::size_t>(size, 4096) : size);
    }
    ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) const override
    {
        if (step_ == Step::Write && wroteSome_)
            return fails(Step::Write) ? -1 : 0;
        wroteSome_ = step_ == Step::Write;
        return FileCalls::writeAt(fd, data, step_ == Step::Write ? std::min<std::size_t>(size, 4096) : size, offset);
    }
    int sync(int fd) const override { return fails(Step::Sync) ? -1 : FileCalls::sync(fd); }
    int rename(const std::string& from, const std::string& to) const override
    {
        if (fails(Step::Rename))
            return -1;
        ++replacements_;
        if (journal != nullptr)
            journal->push_back("save");
        return FileCalls::rename(from, to);
    }
    int syncDirectory(const std::string& directory) const override
    {
        return fails(Step::SyncDirectory) ? -1 : FileCalls::syncDirectory(directory);
    }

private:
    bool fails(Step step) const
    {
        if (step != step_)
            return false;
        errno = error_;
        return true;
    }

    Step step_ = Step::None;
    int error_ = 0;
    mutable bool wroteSome_ = false;
    mutable int replacements_ = 0;
};

// The files of a directory other than the given one: left-over temporary files.
// The files beside keep, less its lock file, which stays once a save has made it.
inline std::vector<std::string> OtherFiles(const std::filesystem::path& directory, const std::string& keep)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename() != keep && entry.path().filename() != "." + keep + ".lock")
            names.push_back(entry.path().filename().string());
    return names;
}

} // namespace lum::test
