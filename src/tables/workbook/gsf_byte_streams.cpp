/*
 * Lets libgsf read from a ByteSource and write to a PlacedByteSink through two GObject subclasses
 * whose callbacks work at the stream's cur_offset. A C++ exception must not unwind through the
 * library's C frames, so source reads and sink writes run under KeepingFailure, which parks it in
 * the caller's exception_ptr to be rethrown once libgsf has returned. The objects borrow source,
 * sink and failure by address, so these must outlive them and, on the input side, their
 * duplicates.
 */
#include "tables/workbook/gsf_byte_streams.hpp"

#include <gsf/gsf-input-impl.h>
#include <gsf/gsf-output-impl.h>

#include <vector>

namespace lum {
namespace {

// Returns whether call finished. The first exception is kept, since later ones may merely follow
// from it.
template <typename Call>
bool KeepingFailure(std::exception_ptr& failure, Call call)
{
    try {
        call();
        return true;
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
        return false;
    }
}

// ---- input: reads from a ByteSource where libgsf asks

struct SourceState {
    const ByteSource* source;
    std::exception_ptr* failure;
    std::vector<std::uint8_t> buffer; // for reads that bring no buffer of their own
};

struct SourceInput {
    GsfInput input;
    // GLib hands out raw instance memory and runs no C++ constructors or destructors, so the
    // vector has to live in a separate allocation.
    SourceState* state; // GLib makes the instance; the state is ours
};
struct SourceInputClass {
    GsfInputClass inputClass;
};

GObjectClass* sourceParentClass = nullptr;

SourceInput* AsSource(GsfInput* input) { return reinterpret_cast<SourceInput*>(input); }

GsfInput* NewSourceObject(const ByteSource& source, std::exception_ptr& failure);

// The duplicate shares source and failure but has its own buffer, so reading one leaves bytes
// handed out by the other intact.
GsfInput* SourceDup(GsfInput* input, GError**)
{
    const SourceState& state = *AsSource(input)->state;
    return NewSourceObject(*state.source, *state.failure);
}

const guint8* SourceRead(GsfInput* input, size_t count, guint8* buffer)
{
    SourceState& state = *AsSource(input)->state;
    if (buffer == nullptr) {
        // Grows but never shrinks: reads of 512, 4096 and 512 bytes resize it twice. The next read
        // without a buffer overwrites what this one returned.
        if (state.buffer.size() < count)
            state.buffer.resize(count);
        buffer = state.buffer.data();
    }
    const auto offset = static_cast<std::uint64_t>(input->cur_offset);
    return KeepingFailure(*state.failure, [&] { state.source->read(offset, {buffer, count}); }) ? buffer : nullptr;
}

// An input's Seek reports failure with TRUE, so FALSE accepts the move; an output's Seek means the
// opposite.
gboolean SourceSeek(GsfInput*, gsf_off_t, GSeekType) { return FALSE; } // reads go by cur_offset

void SourceFinalize(GObject* object)
{
    delete reinterpret_cast<SourceInput*>(object)->state;
    // The parent's finalize has to run last, as it tears down the GsfInput part.
    sourceParentClass->finalize(object);
}

void SourceClassInit(gpointer klass, gpointer)
{
    sourceParentClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = SourceFinalize;
    GsfInputClass* inputClass = static_cast<GsfInputClass*>(klass);
    inputClass->Dup = SourceDup;
    inputClass->Read = SourceRead;
    inputClass->Seek = SourceSeek;
}

GType SourceInputType()
{
    // GLib allows a type name to be registered once per process; the static local ensures that,
    // even across threads.
    static const GType type =
        g_type_register_static_simple(gsf_input_get_type(), "LumSourceInput", sizeof(SourceInputClass), SourceClassInit,
                                      sizeof(SourceInput), nullptr, static_cast<GTypeFlags>(0));
    return type;
}

GsfInput* NewSourceObject(const ByteSource& source, std::exception_ptr& failure)
{
    auto* input = static_cast<GsfInput*>(g_object_new(SourceInputType(), nullptr));
    if (input == nullptr)
        return nullptr;
    AsSource(input)->state = new SourceState{&source, &failure, {}};
    // libgsf refuses reads beyond this size, which keeps SourceRead within the range
    // ByteSource::read demands.
    gsf_input_set_size(input, static_cast<gsf_off_t>(source.size()));
    return input;
}

// ---- output: hands each write to a PlacedByteSink at the place libgsf is at

struct SinkOutput {
    GsfOutput output;
    const PlacedByteSink* sink;
    std::exception_ptr* failure;
};
struct SinkOutputClass {
    GsfOutputClass outputClass;
};

// After a failed write the rest is dropped but reported written: libgsf, told of a
// failure, may write on in a loop as it closes; the failure is thrown once it is done.
gboolean SinkWrite(GsfOutput* output, size_t count, const guint8* data)
{
    SinkOutput& self = *reinterpret_cast<SinkOutput*>(output);
    // libgsf advances cur_offset after this returns: 100 bytes written at 512 arrive with offset
    // 512, the next write with 612.
    const auto offset = static_cast<std::uint64_t>(output->cur_offset);
    if (!*self.failure)
        KeepingFailure(*self.failure, [&] { (*self.sink)(offset, {data, count}); });
    return TRUE;
}

gboolean SinkSeek(GsfOutput*, gsf_off_t, GSeekType) { return TRUE; } // the position is libgsf's
gboolean SinkClose(GsfOutput*) { return TRUE; }

// Needs no finalize, as an instance owns nothing beyond its GsfOutput part.
void SinkClassInit(gpointer klass, gpointer)
{
    GsfOutputClass* outputClass = static_cast<GsfOutputClass*>(klass);
    outputClass->Write = SinkWrite;
    outputClass->Seek = SinkSeek;
    outputClass->Close = SinkClose;
}

GType SinkOutputType()
{
    static const GType type =
        g_type_register_static_simple(gsf_output_get_type(), "LumSinkOutput", sizeof(SinkOutputClass), SinkClassInit,
                                      sizeof(SinkOutput), nullptr, static_cast<GTypeFlags>(0));
    return type;
}

} // namespace

GPtr<GsfInput> NewSourceInput(const ByteSource& source, std::exception_ptr& failure)
{
    return GPtr<GsfInput>(NewSourceObject(source, failure));
}

GPtr<GsfOutput> NewSinkOutput(const PlacedByteSink& sink, std::exception_ptr& failure)
{
    GPtr<GsfOutput> output(static_cast<GsfOutput*>(g_object_new(SinkOutputType(), nullptr)));
    if (output) {
        reinterpret_cast<SinkOutput*>(output.get())->sink = &sink;
        reinterpret_cast<SinkOutput*>(output.get())->failure = &failure;
    }
    return output;
}

} // namespace lum
