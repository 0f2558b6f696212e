#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace lum {

// Modal message boxes: the box waits inside the handler that shows it. The first
// button is the default; no box has an icon.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void ok(const QString& title, const QString& text) = 0;
    // True for Yes, false for No.
    virtual bool yesNo(const QString& title, const QString& text) = 0;

protected:
    // What every box does as it opens, before it waits: the input that was going on
    // behind it ends (a held scroll bar arrow stops repeating).
    static void opening();
};

// The boxes the program shows: real ones unless a test has swapped in its own.
MessageBoxes& Messages();

class LumError;

// Shows a failure the user can act on (a file, the workbook, an entry, a conversion)
// in the German message box "Fehler".
void ShowFailure(const LumError& error);

// Shows a programming error that was caught before it could do harm (a write into a
// built-in table, say): the program goes on, and the user learns that nothing was done.
void ShowProgramError(const std::exception& error);

// Runs the work of a handler: a LumError goes to `showFailure`, a programming mistake
// is shown as "Programmfehler". False when the work ended in either.
bool RunShowingFailures(const std::function<void()>& work,
                        const std::function<void(const LumError&)>& showFailure = ShowFailure);

// Puts `boxes` in place of the program's boxes for the lifetime of this object.
class ScopedMessageBoxes {
public:
    explicit ScopedMessageBoxes(MessageBoxes& boxes);
    ~ScopedMessageBoxes();
    ScopedMessageBoxes(const ScopedMessageBoxes&) = delete;
    ScopedMessageBoxes& operator=(const ScopedMessageBoxes&) = delete;

private:
    MessageBoxes* previous_;
};

} // namespace lum
