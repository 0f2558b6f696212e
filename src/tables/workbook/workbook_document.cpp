/*
 * Reads an Excel workbook out of its compound file, answers cell queries, takes text writes and
 * puts the file together again. Parsing moves the workbook bytes out of the container entries into
 * parsed streams; saving links the two again by stream name. Queries look at the first stream
 * alone, while writes go to every stream, matched by the sheet's name there. Sheet numbers count
 * the entries of that first stream's sheets list. Between beginTentative() and its keep or
 * take-back, replaced sheets are put aside so that writes can be undone.
 */
#include "tables/workbook/workbook_document.hpp"

#include "tables/workbook/compound_file.hpp"
#include "tables/workbook/new_workbook.hpp"
#include "tables/workbook/sheet_edit.hpp"
#include "tables/workbook/workbook_stream.hpp"

#include "common/quoted.hpp"

namespace lum {

// The whole state of a document. Copying a document copies this struct member by member, so a copy
// made during tentative writes is tentative too and can take them back on its own.
struct WorkbookDocument::Impl {
    CompoundFile file;
    // The stream cells are read from first ("Workbook" when there are both), then the other.
    std::vector<WorkbookStream> streams;
    // While writes are tentative: the sheets they replaced, in the order replaced.
    struct ReplacedSheet {
        // Positions rather than pointers, so they stay right in a copied Impl, whose streams lie
        // elsewhere.
        std::size_t stream;
        std::size_t substream;
        Substream before;
    };
    bool tentative = false;
    std::vector<ReplacedSheet> replaced;

    // Needs at least one stream: parseStreams throws when it finds none, and createBiff5 adds one
    // itself.
    const WorkbookStream& primary() const { return streams.front(); }
    void parseStreams(const std::string& fileName, CellIndexing indexing);
};

WorkbookDocument::WorkbookDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, like the destructor, because unique_ptr needs the complete Impl to delete it. A
// moved-from document has a null impl_ and can only be destroyed or assigned to.
WorkbookDocument::WorkbookDocument(WorkbookDocument&&) noexcept = default;
WorkbookDocument& WorkbookDocument::operator=(WorkbookDocument&&) noexcept = default;
WorkbookDocument::WorkbookDocument(const WorkbookDocument& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
WorkbookDocument& WorkbookDocument::operator=(const WorkbookDocument& other)
{
    // The test merely saves a needless copy. The new Impl is complete before the old one goes, so
    // a copy that throws leaves this document as it was.
    if (this != &other)
        impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
WorkbookDocument::~WorkbookDocument() = default;

void WorkbookDocument::Impl::parseStreams(const std::string& fileName, CellIndexing indexing)
{
    // The order decides which stream becomes primary().
    for (const char* name : {"Workbook", "Book"}) {
        CompoundEntry* entry = file.root.findChild(name);
        // A storage (a directory) of that name holds no stream bytes and is passed over.
        if (entry == nullptr || entry->storage)
            continue;
        streams.push_back(ParseWorkbookStream(std::move(entry->data), entry->name, fileName, indexing));
        entry->data = {}; // the parsed stream holds the bytes now
    }
    if (streams.empty())
        throw WorkbookError(WorkbookError::Kind::NoWorkbookStream, fileName,
                            "Die Datei " + Quoted(fileName)
                                + " enthält keine Excel-Arbeitsmappe: Es fehlt der Datenstrom „Book“ bzw. „Workbook“.");
}

WorkbookDocument WorkbookDocument::fromBytes(std::span<const std::uint8_t> file, const std::string& fileName,
                                             CellIndexing indexing)
{
    auto impl = std::make_unique<Impl>();
    impl->file = ReadCompoundFile(file, fileName);
    impl->parseStreams(fileName, indexing);
    return WorkbookDocument(std::move(impl));
}

WorkbookDocument WorkbookDocument::fromBytes(std::vector<std::uint8_t>&& file, const std::string& fileName,
                                             CellIndexing indexing)
{
    auto impl = std::make_unique<Impl>();
    impl->file = ReadCompoundFile(file, fileName);
    // Swapping with an empty vector gives the memory back at once, where clear() would keep the
    // capacity.
    std::vector<std::uint8_t>().swap(file);
    impl->parseStreams(fileName, indexing);
    return WorkbookDocument(std::move(impl));
}

WorkbookDocument WorkbookDocument::fromSource(const ByteSource& file, const std::string& fileName,
                                              CellIndexing indexing)
{
    auto impl = std::make_unique<Impl>();
    impl->file = ReadCompoundFile(file, fileName);
    impl->parseStreams(fileName, indexing);
    return WorkbookDocument(std::move(impl));
}

WorkbookDocument WorkbookDocument::createBiff5(const std::vector<NewSheet>& sheets)
{
    auto impl = std::make_unique<Impl>();
    std::vector<std::uint8_t> stream = NewBiff5Stream(sheets);
    // The class of an Excel 5.0 workbook, so that programs that look at it know the file.
    impl->file.root.classId = {0x10, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    // The entry stays empty, as its bytes come from the parsed stream on saving. It must be there
    // all the same: WithStreamsProduced skips a stream whose entry it can't find.
    impl->file.root.children.push_back(CompoundEntry{"Book", false, {}, {}, {}});
    // Parsing the bytes just made puts a new workbook in the same state as one read from a file.
    // "LUM-COD" stands in for the file name.
    impl->streams.push_back(ParseWorkbookStream(std::move(stream), "Book", "LUM-COD"));
    return WorkbookDocument(std::move(impl));
}

namespace {

// The container with each workbook stream made as it is written, never held whole.
CompoundFile WithStreamsProduced(const CompoundFile& read, const std::vector<WorkbookStream>& streams)
{
    CompoundFile file = read;
    for (const WorkbookStream& stream : streams)
        if (CompoundEntry* entry = file.root.findChild(stream.streamName)) {
            entry->data = {};
            entry->producedSize = stream.assembledSize();
            // The reference captured is to the element of streams, not to a loop copy, so streams
            // must outlive the returned container. In toBytes and writeTo it does, as impl_ owns
            // it.
            entry->produce = [&stream](const ByteSink& sink) { stream.assembleInto(sink); };
        }
    return file;
}

} // namespace

std::vector<std::uint8_t> WorkbookDocument::toBytes() const
{
    return WriteCompoundFile(WithStreamsProduced(impl_->file, impl_->streams));
}

std::uint64_t WorkbookDocument::writeTo(const PlacedByteSink& sink) const
{
    return WriteCompoundFile(WithStreamsProduced(impl_->file, impl_->streams), sink);
}

std::vector<std::string> WorkbookDocument::sheetNames() const
{
    std::vector<std::string> names;
    const WorkbookStream& wb = impl_->primary();
    // sheets holds indexes into substreams, which can hold more than sheets. With sheets = {1, 3},
    // sheet number 1 is substreams[3].
    for (std::size_t index : wb.sheets)
        names.push_back(wb.substreams[index].name);
    return names;
}

// Compares names byte for byte and gives the first match; the result is the sheet number the other
// methods take.
std::optional<std::size_t> WorkbookDocument::findSheet(std::string_view name) const
{
    const WorkbookStream& wb = impl_->primary();
    for (std::size_t i = 0; i < wb.sheets.size(); ++i)
        if (wb.substreams[wb.sheets[i]].name == name)
            return i;
    return std::nullopt;
}

std::size_t WorkbookDocument::rowCount(std::size_t sheet) const
{
    const WorkbookStream& wb = impl_->primary();
    // A sheet number past the end counts as an empty sheet here, while the write methods throw
    // SheetMissing.
    return sheet < wb.sheets.size() ? wb.substreams[wb.sheets[sheet]].rowCount : 0;
}

std::size_t WorkbookDocument::columnCount(std::size_t sheet) const
{
    const WorkbookStream& wb = impl_->primary();
    return sheet < wb.sheets.size() ? wb.substreams[wb.sheets[sheet]].columnCount : 0;
}

CellContent WorkbookDocument::cell(std::size_t sheet, std::size_t row, std::size_t column) const
{
    const WorkbookStream& wb = impl_->primary();
    const CellRef* ref = wb.findCell(sheet, row, column);
    return ref != nullptr ? wb.content(wb.substreams[wb.sheets[sheet]], *ref) : CellContent::emptyCell();
}

namespace {

// The name of a sheet of the primary stream, which every stream's sheet is matched by.
const std::string& SheetNameOf(const WorkbookStream& wb, std::size_t sheet)
{
    // Sheet numbers start at 0, but the message counts from 1: asking for sheet 2 of a workbook
    // with two sheets reports "Nummer 3".
    if (sheet >= wb.sheets.size())
        throw WorkbookError(WorkbookError::Kind::SheetMissing, wb.fileName,
                            "Die Arbeitsmappe " + Quoted(wb.fileName) + " hat keine Tabelle Nummer "
                                + std::to_string(sheet + 1) + ".");
    return wb.substreams[wb.sheets[sheet]].name;
}

std::vector<CellText> CellTexts(std::span<const WorkbookDocument::CellWrite> cells)
{
    std::vector<CellText> texts;
    // Keeps the order of the writes, on which it depends that a cell given twice takes its last
    // text.
    texts.reserve(cells.size());
    for (const WorkbookDocument::CellWrite& cell : cells)
        texts.push_back({cell.row, cell.column, cell.utf8});
    return texts;
}

} // namespace

void WorkbookDocument::checkText(std::size_t sheet, std::size_t row, std::size_t column, std::string_view utf8) const
{
    const CellWrite cell{row, column, utf8};
    checkTexts(sheet, std::span<const CellWrite>(&cell, 1));
}

void WorkbookDocument::checkTexts(std::size_t sheet, std::span<const CellWrite> cells) const
{
    const std::string& name = SheetNameOf(impl_->primary(), sheet);
    const std::vector<CellText> texts = CellTexts(cells);
    // One refusing stream is enough to throw, even if the primary stream could hold the text.
    for (const WorkbookStream& stream : impl_->streams)
        CheckCellWrites(stream, name, texts);
}

void WorkbookDocument::setText(std::size_t sheet, std::size_t row, std::size_t column, std::string_view utf8)
{
    const CellWrite cell{row, column, utf8};
    setTexts(sheet, std::span<const CellWrite>(&cell, 1));
}

void WorkbookDocument::setTexts(std::size_t sheet, std::span<const CellWrite> cells)
{
    // A copy, unlike in checkTexts, because the Substream that owns the name is moved from and
    // replaced below.
    const std::string name = SheetNameOf(impl_->primary(), sheet);
    // Every stream's sheet is checked and written before any is changed, so that a refused
    // or failed write leaves all streams as they were, alike.
    const std::vector<CellText> texts = CellTexts(cells);
    for (const WorkbookStream& stream : impl_->streams)
        CheckCellWrites(stream, name, texts);
    // One entry per stream, also where nothing was written, so that written[i] belongs to
    // streams[i].
    std::vector<std::optional<WrittenSheet>> written;
    for (const WorkbookStream& stream : impl_->streams)
        written.push_back(WriteTextCells(stream, name, texts));
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i])
            continue;
        Substream& sheetNow = impl_->streams[i].substreams[written[i]->substream];
        // The old sheet must be moved out before the assignment below overwrites it.
        if (impl_->tentative)
            impl_->replaced.push_back({i, written[i]->substream, std::move(sheetNow)});
        sheetNow = std::move(written[i]->sheet);
    }
}

void WorkbookDocument::beginTentative()
{
    // Starting again while already tentative drops the sheets kept so far, so the earlier writes
    // can no longer be taken back.
    impl_->tentative = true;
    impl_->replaced.clear();
}

void WorkbookDocument::keepTentative()
{
    impl_->tentative = false;
    impl_->replaced.clear();
}

// A sheet that went from A to B to C has left A, then B in replaced. Going backwards puts back B,
// then A; going forwards would end at B.
void WorkbookDocument::takeBackTentative() noexcept
{
    // Last replaced first: a sheet written twice gets its first state back.
    for (auto it = impl_->replaced.rbegin(); it != impl_->replaced.rend(); ++it)
        impl_->streams[it->stream].substreams[it->substream] = std::move(it->before);
    // The kept sheets are moved from by now, so the list has to be emptied and the tentative state
    // ended.
    keepTentative();
}

} // namespace lum
