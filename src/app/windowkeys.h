#pragma once

class QWidget;

namespace holvane::app {

// Esc closes a secondary window, as it closes a dialog, wherever the focus
// is in the window unless the focused part uses the key itself.
void closeOnEscape(QWidget &window);

} // namespace holvane::app
