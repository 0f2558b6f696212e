#include "tables/workbook/compound_file.hpp"

#include "tables/workbook/gsf_byte_streams.hpp"
#include "tables/workbook/workbook_error.hpp"

#include "common/quoted.hpp"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace lum {
namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Bounds against looping or absurd directory trees in damaged files.
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxEntries = 100000;

// libgsf tells what it finds wrong in a damaged file through GLib's log, which prints to
// the terminal. While a compound file is read or written, the messages of that thread are
// caught instead and never printed: the failure reaches the user as our WorkbookError,
// and a critical (a check inside the library that failed) counts as a damaged file even
// where the library carries on. GLib's log writer and default handler serve the whole
// process and are installed once, on first use (GLib takes one writer per process and
// aborts on a second; nothing else in the program sets one). Messages outside a read or
// write (those of GLib's event loop under Qt, say) pass on to GLib's own output unchanged.
class LibraryLogCapture {
public:
    LibraryLogCapture() : outer_(current_)
    {
        installOnce();
        current_ = this;
    }
    ~LibraryLogCapture() { current_ = outer_; }
    LibraryLogCapture(const LibraryLogCapture&) = delete;
    LibraryLogCapture& operator=(const LibraryLogCapture&) = delete;

    bool sawCritical() const { return critical_; }

private:
    static void installOnce()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            previousHandler_ = g_log_set_default_handler(&defaultHandler, nullptr);
            g_log_set_writer_func(&logWriter, nullptr, nullptr);
            gsf_init();
        });
    }

    // Caught on this thread; false when no capture is active here.
    static bool catchLogMessage(GLogLevelFlags level)
    {
        if (current_ == nullptr)
            return false;
        if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) != 0)
            current_->critical_ = true;
        return true;
    }

    // Unstructured messages (g_warning, g_return_if_fail) of every domain that has no
    // handler of its own; GLib's default handler would pass them on to the writer.
    static void defaultHandler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
    {
        if (!catchLogMessage(level))
            previousHandler_(domain, level, message, data);
    }

    static GLogWriterOutput logWriter(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
    {
        if (catchLogMessage(level))
            return G_LOG_WRITER_HANDLED;
        return g_log_writer_default(level, fields, count, data);
    }

    static inline thread_local LibraryLogCapture* current_ = nullptr;
    static inline GLogFunc previousHandler_ = nullptr;

    LibraryLogCapture* outer_;
    bool critical_ = false;
};

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

class TreeReader {
public:
    TreeReader(const std::string& fileName, std::size_t fileSize) : fileName_(fileName), fileSize_(fileSize) {}

    void read(GsfInfile* storage, CompoundEntry& into, int depth)
    {
        if (depth > kMaxDepth)
            damaged("zu tief verschachtelte Speicher");
        GsfInfileMSOle* ole = reinterpret_cast<GsfInfileMSOle*>(storage);
        gsf_infile_msole_get_class_id(ole, into.classId.data());
        const int count = gsf_infile_num_children(storage);
        for (int i = 0; i < count; ++i) {
            if (++entries_ > kMaxEntries)
                damaged("zu viele Einträge");
            GPtr<GsfInput> child(gsf_infile_child_by_index(storage, i));
            if (!child)
                damaged("ein Eintrag ist nicht lesbar");
            CompoundEntry entry;
            const char* name = gsf_infile_name_by_index(storage, i);
            entry.name = name != nullptr ? name : "";
            GsfInfile* childStorage = reinterpret_cast<GsfInfile*>(child.get());
            if (gsf_infile_num_children(childStorage) >= 0) {
                entry.storage = true;
                read(childStorage, entry, depth + 1);
            } else {
                readStream(child.get(), entry);
            }
            into.children.push_back(std::move(entry));
        }
    }

    [[noreturn]] void damaged(const std::string& why) const
    {
        throw WorkbookError(WorkbookError::Kind::Damaged, fileName_,
                            "Die Datei " + Quoted(fileName_) + " ist beschädigt: Das Verbunddokument ist fehlerhaft ("
                                + why + ").");
    }

private:
    void readStream(GsfInput* input, CompoundEntry& entry)
    {
        const gsf_off_t size = gsf_input_size(input);
        if (size < 0 || static_cast<std::uint64_t>(size) > fileSize_)
            damaged("der Datenstrom „" + entry.name + "“ ist länger als die Datei");
        // Appending what libgsf hands out touches the memory once (no zero fill first).
        const auto total = static_cast<std::size_t>(size);
        entry.data.reserve(total);
        while (entry.data.size() < total) {
            const std::size_t chunk = std::min<std::size_t>(total - entry.data.size(), 64 * 1024);
            const guint8* part = gsf_input_read(input, chunk, nullptr);
            if (part == nullptr)
                damaged("der Datenstrom „" + entry.name + "“ ist unvollständig");
            entry.data.insert(entry.data.end(), part, part + chunk);
        }
    }

    const std::string& fileName_;
    std::size_t fileSize_;
    std::size_t entries_ = 0;
};

// What the streams hold: the file made of them is a little larger (header, sector tables).
std::size_t StreamBytes(const CompoundEntry& entry)
{
    std::size_t total = entry.data.size() + entry.producedSize;
    for (const CompoundEntry& child : entry.children)
        total += StreamBytes(child);
    return total;
}

[[noreturn]] void WriteFailure(const std::string& why)
{
    throw WorkbookError(WorkbookError::Kind::WriteFailed, {},
                        "Die Arbeitsmappe konnte nicht zusammengestellt werden: " + why + ".");
}

void WriteTree(GsfOutfile* storage, CompoundEntry& entry)
{
    for (CompoundEntry& child : entry.children) {
        GPtr<GsfOutput> out(gsf_outfile_new_child(storage, child.name.c_str(), child.storage ? TRUE : FALSE));
        if (!out)
            WriteFailure("der Eintrag „" + child.name + "“ lässt sich nicht anlegen");
        if (child.storage) {
            gsf_outfile_msole_set_class_id(reinterpret_cast<GsfOutfileMSOle*>(out.get()), child.classId.data());
            WriteTree(reinterpret_cast<GsfOutfile*>(out.get()), child);
        } else if (child.produce) {
            child.produce([&](std::span<const std::uint8_t> part) {
                if (!part.empty() && !gsf_output_write(out.get(), part.size(), part.data()))
                    WriteFailure("der Datenstrom „" + child.name + "“ lässt sich nicht schreiben");
            });
        } else if (!child.data.empty() && !gsf_output_write(out.get(), child.data.size(), child.data.data())) {
            WriteFailure("der Datenstrom „" + child.name + "“ lässt sich nicht schreiben");
        }
        std::vector<std::uint8_t>().swap(child.data);
        if (!gsf_output_close(out.get()))
            WriteFailure("der Eintrag „" + child.name + "“ lässt sich nicht abschließen");
    }
}

} // namespace

CompoundEntry* CompoundEntry::findChild(std::string_view childName)
{
    for (CompoundEntry& child : children)
        if (SameName(child.name, childName))
            return &child;
    return nullptr;
}

const CompoundEntry* CompoundEntry::findChild(std::string_view childName) const
{
    return const_cast<CompoundEntry*>(this)->findChild(childName);
}

namespace {

[[noreturn]] void NotCompound(const std::string& fileName, bool empty)
{
    throw WorkbookError(WorkbookError::Kind::NotCompoundFile, fileName,
                        "Die Datei " + Quoted(fileName)
                            + " ist keine Excel-Arbeitsmappe: Sie ist kein OLE2-Verbunddokument"
                            + (empty ? " (sie ist leer)." : "."));
}

// Runs a libgsf job; what our source or sink threw meanwhile (kept in failure) counts
// before anything the library says about it.
template <typename Job>
void FailureFirst(const std::exception_ptr& failure, Job job)
{
    try {
        job();
    } catch (const WorkbookError&) {
        if (failure)
            std::rethrow_exception(failure);
        throw;
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The tree under the container that libgsf finds in input; sourceFailure is what a
// source read threw meanwhile.
CompoundFile ReadTree(const std::function<GPtr<GsfInput>()>& makeInput, std::uint64_t fileSize,
                      const std::string& fileName, const std::exception_ptr& sourceFailure)
{
    const LibraryLogCapture log;
    CompoundFile file;
    TreeReader reader(fileName, static_cast<std::size_t>(fileSize));
    FailureFirst(sourceFailure, [&] {
        GPtr<GsfInput> input = makeInput();
        if (!input)
            reader.damaged("nicht lesbar");
        GError* error = nullptr;
        GPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
        if (error != nullptr)
            g_error_free(error);
        if (!ole)
            reader.damaged("Kopf oder Verzeichnis nicht lesbar");
        reader.read(ole.get(), file.root, 0);
        ole.reset();
        input.reset(); // the library's objects go while its messages are still caught
    });
    if (log.sawCritical())
        reader.damaged("seine Verwaltungsdaten sind widersprüchlich");
    return file;
}

} // namespace

CompoundFile ReadCompoundFile(std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    if (bytes.size() < 512 || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        NotCompound(fileName, bytes.empty());
    return ReadTree(
        [&] { return GPtr<GsfInput>(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE)); },
        bytes.size(), fileName, nullptr);
}

CompoundFile ReadCompoundFile(const ByteSource& source, const std::string& fileName)
{
    std::uint8_t signature[sizeof kSignature];
    if (source.size() >= 512)
        source.read(0, signature);
    if (source.size() < 512 || std::memcmp(signature, kSignature, sizeof kSignature) != 0)
        NotCompound(fileName, source.size() == 0);
    std::exception_ptr failure;
    return ReadTree([&] { return NewSourceInput(source, failure); }, source.size(), fileName, failure);
}

std::vector<std::uint8_t> WriteCompoundFile(CompoundFile file)
{
    std::vector<std::uint8_t> bytes;
    const std::size_t streams = StreamBytes(file.root);
    bytes.reserve(streams + streams / 64 + 8192);
    WriteCompoundFile(std::move(file), [&](std::uint64_t at, std::span<const std::uint8_t> part) {
        // Bytes the writer skips read as zero.
        if (bytes.size() < at + part.size())
            bytes.resize(at + part.size());
        std::memcpy(bytes.data() + at, part.data(), part.size());
    });
    return bytes;
}

std::uint64_t WriteCompoundFile(CompoundFile file, const PlacedByteSink& sink)
{
    const LibraryLogCapture log;
    std::exception_ptr failure;
    std::uint64_t end = 0;
    const PlacedByteSink counted = [&](std::uint64_t at, std::span<const std::uint8_t> part) {
        sink(at, part);
        end = std::max<std::uint64_t>(end, at + part.size());
    };
    FailureFirst(failure, [&] {
        GPtr<GsfOutput> output(NewSinkOutput(counted, failure));
        GPtr<GsfOutfile> ole;
        if (output)
            ole.reset(gsf_outfile_msole_new(output.get()));
        if (!ole)
            WriteFailure("libgsf legt kein Verbunddokument an");
        gsf_outfile_msole_set_class_id(reinterpret_cast<GsfOutfileMSOle*>(ole.get()), file.root.classId.data());
        WriteTree(ole.get(), file.root);
        if (!gsf_output_close(reinterpret_cast<GsfOutput*>(ole.get())))
            WriteFailure("das Verbunddokument lässt sich nicht abschließen");
        ole.reset();
        if (gsf_output_size(output.get()) != static_cast<gsf_off_t>(end))
            WriteFailure("die Größe des Ergebnisses stimmt nicht");
    });
    if (log.sawCritical())
        WriteFailure("libgsf meldet einen Fehler");
    return end;
}

} // namespace lum
