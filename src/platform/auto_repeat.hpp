#pragma once

namespace lum {

// Ends every auto-repeat in the program's windows: a held scroll bar arrow or trough,
// a held auto-repeating button. A modal box calls it as it opens: the mouse button's
// release then goes to the box, so a repeat would otherwise go on behind it.
void EndAutoRepeat();

} // namespace lum
