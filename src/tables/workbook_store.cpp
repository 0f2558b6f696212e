#include "tables/workbook_store.hpp"

#include "common/unshown_failure.hpp"

#include "tables/table_write_error.hpp"

#include "common/quoted.hpp"
#include "common/writer_lock.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <time.h>

namespace lum {
namespace {

using Kind = WorkbookError::Kind;

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Canonical path -> the store of that file, while any cursor holds it.
std::map<std::string, std::weak_ptr<WorkbookStore>>& Registry()
{
    static std::map<std::string, std::weak_ptr<WorkbookStore>> stores;
    return stores;
}

// Canonical so that two spellings of one file share a store, and so that saving a
// workbook reached through a symbolic link replaces the file, not the link.
std::string CanonicalPath(const std::string& path, const FileCalls& calls)
{
    std::error_code error;
    const auto canonical = std::filesystem::canonical(path, error);
    if (!error)
        return canonical.string();
    ReadWorkbookFile(path, calls); // throws the fitting FileMissing or ReadFailed
    return std::filesystem::absolute(path).string();
}

WorkbookError WithAddition(const WorkbookError& error, const std::string& addition)
{
    return WorkbookError(error.kind(), error.file(), std::string(error.what()) + " " + addition, error.sheet(),
                         error.streamOffset());
}

const char* const kPendingKept = "Die Änderungen bleiben erhalten und werden beim nächsten Speichern geschrieben.";

WriterLock LockWorkbook(const std::string& path, const FileCalls& calls)
{
    try {
        return WriterLock(path, calls);
    } catch (const FileError& error) {
        throw WithAddition(ToWorkbookError(error), kPendingKept);
    }
}
const char* const kPendingTakenBack = "Die Datei bleibt, wie sie war, und nichts davon wird später geschrieben.";

// Attempts of one save while another program keeps changing the file; each attempt
// reads the other program's version and puts our writes on top.
constexpr int kSaveAttempts = 8;

std::timespec Now()
{
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

std::int64_t Nanoseconds(const std::timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Writes put into the document for one save, taken back unless the save lands.
class TentativeWrites {
public:
    explicit TentativeWrites(WorkbookDocument& document) : document_(document) { document_.beginTentative(); }
    ~TentativeWrites()
    {
        if (!kept_)
            document_.takeBackTentative();
    }
    TentativeWrites(const TentativeWrites&) = delete;
    TentativeWrites& operator=(const TentativeWrites&) = delete;
    void keep()
    {
        document_.keepTentative();
        kept_ = true;
    }

private:
    WorkbookDocument& document_;
    bool kept_ = false;
};

// The codec names the cell; the user knows it as a character and a field.
UnstorableText InUserTerms(const UnstorableText& error, const CharacterTable& table, std::size_t record,
                           std::string_view field)
{
    return UnstorableText(error.file(), table.sheetName(), error.characters(),
                          "Zeichen " + std::to_string(record) + ", Feld " + Quoted(field));
}

} // namespace

std::shared_ptr<WorkbookStore> WorkbookStore::open(const std::string& path, const FileCalls& calls)
{
    const std::string key = CanonicalPath(path, calls);
    const std::lock_guard lock(RegistryMutex());
    auto& stores = Registry();
    std::erase_if(stores, [](const auto& entry) { return entry.second.expired(); });
    if (auto existing = stores[key].lock())
        return existing;
    const std::timespec readAt = Now();
    const WorkbookFileSource file(key, calls);
    RemoveAbandonedTemporaryFiles(key, calls);
    FileImage image;
    WorkbookDocument document = readDocument(file, readAt, image);
    std::shared_ptr<WorkbookStore> store(new WorkbookStore(key, std::move(document), std::move(image), readAt));
    store->setFileCalls(calls);
    stores[key] = store;
    return store;
}

WorkbookStore::WorkbookStore(std::string path, WorkbookDocument document, FileImage read, std::timespec readAt)
    : path_(std::move(path)), document_(std::move(document))
{
    remember(read.identity, readAt, std::move(read.bytes));
}

// An image of the file is taken (into `image`) only when a later look at the file will
// have to compare bytes; otherwise the container is read from the file where it is
// needed, and only its streams are held.
WorkbookDocument WorkbookStore::readDocument(const WorkbookFileSource& file, std::timespec readAt, FileImage& image)
{
    if (settled(file.identity(), readAt)) {
        image = FileImage{{}, file.identity()};
        return WorkbookDocument::fromSource(file, file.path());
    }
    image = file.readWhole();
    return WorkbookDocument::fromBytes(image.bytes, file.path());
}

void WorkbookStore::remember(FileIdentity identity, std::timespec examinedAt,
                             std::optional<std::vector<std::uint8_t>> bytes)
{
    identity_ = identity;
    identityTakenAt_ = examinedAt;
    if (identitySettled())
        knownBytes_.reset();
    else
        knownBytes_ = std::move(bytes);
}

bool WorkbookStore::fileIsAsWeKnowIt(const std::optional<FileIdentity>& now)
{
    if (!now)
        return true; // gone: the next save writes our copy
    if (*now == identity_ && identitySettled())
        return true;
    const std::timespec readAt = Now();
    if (!knownBytes_)
        return false; // settled and changed, or unsettled with nothing to compare: read it again
    FileImage image = ReadWorkbookFile(path_, *calls_);
    if (image.bytes != *knownBytes_)
        return false;
    remember(image.identity, readAt, std::move(image.bytes));
    return true;
}

bool WorkbookStore::settled(const FileIdentity& identity, std::timespec takenAt)
{
    // Well above the coarsest file times in use (FAT keeps 2 s): a write after we looked
    // gets a later time than one from this long before.
    constexpr std::int64_t kClockTick = 3'000'000'000;
    return Nanoseconds(takenAt) - Nanoseconds(identity.modified) > kClockTick;
}

bool WorkbookStore::identitySettled() const { return settled(identity_, identityTakenAt_); }

bool WorkbookStore::stillAsWeKnowIt(const std::optional<FileIdentity>& now)
{
    if (!now || (*now == identity_ && identitySettled()))
        return true;
    if (!fileIsAsWeKnowIt(now))
        return false;
    // The bytes had to be compared, which takes a while; one more quick look keeps the
    // time from the last look to the rename short.
    const auto again = CurrentWorkbookIdentity(path_, *calls_);
    return !again || *again == identity_;
}

WorkbookStore::~WorkbookStore()
{
    try {
        save();
    } catch (...) {
        ReportUnshownFailure("Die letzten Änderungen der Arbeitsmappe „" + path_ + "“ konnten nicht gespeichert werden",
                             std::current_exception());
    }
}

void WorkbookStore::discardPendingWrites()
{
    pending_.clear(); // the document holds none of them outside a save
}

const CharacterTable& WorkbookStore::table(std::string_view sheetName)
{
    if (lastTable_ != nullptr && lastTable_->sheetName() == sheetName)
        return *lastTable_;
    auto found = tables_.find(sheetName);
    if (found == tables_.end())
        found = tables_.emplace(std::string(sheetName), CharacterTable(document_, sheetName, path_)).first;
    lastTable_ = &found->second;
    return found->second;
}

std::string WorkbookStore::fieldText(std::string_view sheetName, std::size_t record, std::string_view field)
{
    const CharacterTable& sheet = table(sheetName);
    const auto column = sheet.columnOf(field);
    if (!column || record >= sheet.recordCount())
        return {};
    if (const auto sheetWrites = pending_.find(sheetName); sheetWrites != pending_.end()) {
        const auto pending = firstWriteFrom(sheetWrites->second, record, field);
        if (pending != sheetWrites->second.end() && pending->record == record && pending->field == field)
            return pending->text;
    }
    return document_.cell(sheet.sheetIndex(), CharacterTable::rowOf(record), *column).text;
}

std::vector<std::string> WorkbookStore::codeTexts(std::string_view sheetName, std::size_t first, std::size_t count)
{
    constexpr std::size_t kCodeFields = 8;
    const CharacterTable& sheet = table(sheetName);
    std::array<std::size_t, kCodeFields> columns{};
    for (std::size_t f = 0; f < kCodeFields; ++f)
        columns[f] = checkedColumn(sheet, CodeFieldName(static_cast<int>(f)));
    const std::size_t end = first < sheet.recordCount() ? first + std::min(count, sheet.recordCount() - first) : first;
    std::vector<std::string> texts;
    texts.reserve((end - first) * kCodeFields);
    for (std::size_t record = first; record < end; ++record)
        for (const std::size_t column : columns)
            texts.push_back(std::move(document_.cell(sheet.sheetIndex(), CharacterTable::rowOf(record), column).text));
    if (const auto sheetWrites = pending_.find(sheetName); sheetWrites != pending_.end()) {
        const SheetWrites& writes = sheetWrites->second;
        for (auto at = firstWriteFrom(writes, first, {}); at != writes.end() && at->record < end; ++at) {
            const std::string& field = at->field;
            if (field.size() != 2 || field[0] != '0' || field[1] < '0' || field[1] > '7')
                continue;
            texts[(at->record - first) * kCodeFields + static_cast<std::size_t>(field[1] - '0')] = at->text;
        }
    }
    return texts;
}

WorkbookStore::SheetWrites::const_iterator WorkbookStore::firstWriteFrom(const SheetWrites& writes, std::size_t record,
                                                                         std::string_view field)
{
    const auto before = [&](const PendingWrite& write) {
        return write.record < record || (write.record == record && write.field < field);
    };
    // Mostly the place is past all writes: no search.
    if (writes.empty() || before(writes.back()))
        return writes.end();
    return std::partition_point(writes.begin(), writes.end(), before);
}

std::size_t WorkbookStore::checkedColumn(const CharacterTable& table, std::string_view field)
{
    const auto column = table.columnOf(field);
    if (!column)
        throw WorkbookError(Kind::FieldMissing, "",
                            "In der Tabelle " + Quoted(table.sheetName()) + " fehlt das Feld " + Quoted(field) + ".",
                            table.sheetName());
    return *column;
}

void WorkbookStore::checkWrite(const WorkbookDocument& document, const CharacterTable& table, std::size_t record,
                               std::string_view field, std::string_view text)
{
    const std::size_t column = checkedColumn(table, field);
    try {
        document.checkText(table.sheetIndex(), CharacterTable::rowOf(record), column, text);
    } catch (const UnstorableText& error) {
        throw InUserTerms(error, table, record, field);
    }
}

// Also used to put pending writes on top of another program's version of the file. A
// record that version no longer has is written all the same (the sheet grows back to
// it): the user's edit is kept.
void WorkbookStore::applyWrites(WorkbookDocument& document)
{
    std::map<std::string, CharacterTable, std::less<>> tables;
    std::map<std::string, std::vector<WorkbookDocument::CellWrite>, std::less<>> bySheet;
    for (const auto& [sheet, writes] : pending_) {
        const CharacterTable& table = tables.emplace(sheet, CharacterTable(document, sheet, path_)).first->second;
        std::vector<WorkbookDocument::CellWrite>& cells = bySheet[sheet];
        cells.reserve(writes.size());
        for (const PendingWrite& write : writes)
            cells.push_back({CharacterTable::rowOf(write.record), checkedColumn(table, write.field), write.text});
    }
    for (const auto& [sheet, cells] : bySheet) {
        const CharacterTable& table = tables.at(sheet);
        try {
            document.setTexts(table.sheetIndex(), cells);
        } catch (const UnstorableText&) {
            // Found again one by one, so that the refusal names the character and the field.
            for (const PendingWrite& write : pending_.find(sheet)->second)
                checkWrite(document, table, write.record, write.field, write.text);
            throw;
        }
    }
}

void WorkbookStore::writeField(std::string_view sheetName, std::size_t record, std::string_view field,
                               std::string_view text)
{
    const FieldWrite write{field, text};
    writeFields(sheetName, record, std::span<const FieldWrite>(&write, 1));
}

void WorkbookStore::writeFields(std::string_view sheetName, std::size_t record, std::span<const FieldWrite> writes)
{
    if (IsBuiltInTableSheet(sheetName))
        throw BuiltInTableWrite(std::string(sheetName));
    const CharacterTable& sheet = table(sheetName);
    if (record >= sheet.recordCount())
        throw RecordOutOfRange(sheet.sheetName(), record, sheet.recordCount());
    const std::size_t row = CharacterTable::rowOf(record);
    std::vector<WorkbookDocument::CellWrite> cells;
    cells.reserve(writes.size());
    for (const FieldWrite& write : writes)
        cells.push_back({row, checkedColumn(sheet, write.field), write.text});
    try {
        document_.checkTexts(sheet.sheetIndex(), cells);
    } catch (const UnstorableText&) {
        // Found again one by one, so that the refusal names the character and the field.
        for (const FieldWrite& write : writes)
            checkWrite(document_, sheet, record, write.field, write.text);
        throw;
    }

    auto sheetWrites = pending_.find(sheetName);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const std::string_view field = writes[i].field;
        if (sheetWrites != pending_.end()) {
            SheetWrites& pending = sheetWrites->second;
            const auto place = pending.begin() + (firstWriteFrom(pending, record, field) - pending.cbegin());
            if (place != pending.end() && place->record == record && place->field == field) {
                place->text = std::string(writes[i].text);
                continue;
            }
        }
        const CellContent now = document_.cell(sheet.sheetIndex(), row, cells[i].column);
        if (now.kind == CellContent::Kind::Text && now.text == writes[i].text)
            continue; // the file holds this text already
        if (sheetWrites == pending_.end())
            sheetWrites = pending_.emplace(std::string(sheetName), SheetWrites{}).first;
        SheetWrites& pending = sheetWrites->second;
        pending.insert(pending.begin() + (firstWriteFrom(pending, record, field) - pending.cbegin()),
                       PendingWrite{record, std::string(field), std::string(writes[i].text)});
    }
}

void WorkbookStore::mergeOutsideChanges()
{
    if (fileIsAsWeKnowIt(CurrentWorkbookIdentity(path_, *calls_)))
        return;
    const std::timespec readAt = Now();
    FileImage image;
    const WorkbookFileSource file(path_, *calls_);
    try {
        document_ = readDocument(file, readAt, image);
    } catch (const WorkbookError& error) {
        throw WithAddition(error, "Ein anderes Programm hat die Datei verändert; sie wird "
                                  "nicht überschrieben, die Änderungen bleiben erhalten.");
    }
    remember(image.identity, readAt, std::move(image.bytes));
    tables_.clear();
    lastTable_ = nullptr;
}

void WorkbookStore::save()
{
    if (pending_.empty())
        return;
    // Another LUM writer saves only before or after us, never between our look at the
    // file and our rename, so neither loses the other's edits.
    const WriterLock oneWriter = LockWorkbook(path_, *calls_);
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        mergeOutsideChanges();
        TentativeWrites tentative(document_);
        applyWrites(document_);
        std::optional<FileIdentity> written;
        const std::timespec writtenAt = Now();
        try {
            written = ReplaceWorkbookIfUnchanged(
                path_, [this](const PlacedByteSink& sink) { document_.writeTo(sink); },
                [this](const std::optional<FileIdentity>& now) { return stillAsWeKnowIt(now); }, *calls_);
        } catch (const WorkbookError& error) {
            throw WithAddition(error, kPendingKept);
        }
        if (written) {
            tentative.keep();
            remember(*written, writtenAt, std::nullopt);
            pending_.clear();
            return;
        }
        // Changed while we wrote: the next attempt reads the other program's version.
    }
    throw WorkbookError(Kind::KeptChanging, path_,
                        "Die Arbeitsmappe " + Quoted(path_)
                            + " kann nicht gespeichert werden: Ein anderes "
                              "Programm hat sie bei jedem von "
                            + std::to_string(kSaveAttempts)
                            + " Versuchen gerade verändert. Die Datei enthält dessen Fassung. " + kPendingKept);
}

void WorkbookStore::saveAllOrNothing()
{
    try {
        save();
    } catch (const WorkbookError& error) {
        discardPendingWrites();
        std::string message = error.what();
        const std::string kept = std::string(" ") + kPendingKept;
        if (message.ends_with(kept))
            message.resize(message.size() - kept.size());
        throw WorkbookError(error.kind(), error.file(), message + " " + kPendingTakenBack, error.sheet(),
                            error.streamOffset());
    }
}

} // namespace lum
