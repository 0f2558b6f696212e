#pragma once

#include "platform/form.hpp"

#include <type_traits>
#include <typeindex>

namespace lum {

// The one instance of each window type. Referring to a window that is not loaded loads
// it: the window is created and its Form_Load runs before get() returns. A window only
// shows when asked to (show()).
class Forms {
public:
    template <typename Window>
    static Window& get()
    {
        static_assert(std::is_base_of_v<Form, Window>);
        if (Form* loaded = find(typeid(Window)))
            return static_cast<Window&>(*loaded);
        auto* window = new Window();
        load(typeid(Window), *window);
        return *window;
    }

    template <typename Window>
    static bool isLoaded()
    {
        return find(typeid(Window)) != nullptr;
    }

    // Runs the window's Form_Unload, then closes and deletes it; nothing if not loaded.
    template <typename Window>
    static void unload()
    {
        if (Form* loaded = find(typeid(Window)))
            loaded->unload();
    }

    static void unloadAll();

private:
    friend class Form;
    static Form* find(std::type_index type);
    // Registers the window first, so that its Form_Load can refer to it.
    static void load(std::type_index type, Form& window);
    static void forget(const Form& window);
};

} // namespace lum
