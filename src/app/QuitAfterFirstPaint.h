#pragma once
// --quit-after-load: the window closes itself right after it first painted the list of the start
// folder, so that a benchmark can time the whole start (listed, sorted and on the screen).
class QWidget;

namespace app {

// Quits the application once the surface has been painted for the first time.
void QuitAfterFirstPaint(QWidget& surface);

} // namespace app
