/*
 * Keeps a map from window type to the one loaded window. find() reads it, load() adds to it before
 * running Form_Load, and forget() removes entries by address, since it is given no type.
 */
#include "platform/forms.hpp"

#include <map>
#include <vector>

namespace lum {

namespace {

std::map<std::type_index, Form*>& Loaded()
{
    static std::map<std::type_index, Form*> loaded;
    return loaded;
}

} // namespace

Form* Forms::find(std::type_index type)
{
    const auto found = Loaded().find(type);
    return found != Loaded().end() ? found->second : nullptr;
}

void Forms::load(std::type_index type, Form& window)
{
    Loaded()[type] = &window;
    try {
        window.Form_Load();
    } catch (...) {
        Loaded().erase(type);
        delete &window;
        throw;
    }
}

void Forms::forget(const Form& window)
{
    std::erase_if(Loaded(), [&window](const auto& entry) { return entry.second == &window; });
}

void Forms::unloadAll()
{
    // Walks a copy, because forget() erasing an entry during unload() would invalidate the map's
    // iterator.
    std::vector<Form*> windows;
    for (const auto& [type, window] : Loaded())
        windows.push_back(window);
    for (Form* window : windows)
        window->unload();
}

} // namespace lum
