#pragma once
// Between the settings record and the window: after LoadSettings the record's values go to the
// window's place and to the panel's controls; before a write the window's place and the
// controls' values come back into the record (the pre-write gathering of the window's part).
// The Settings tab's column boxes are kept in step with the record by the view code itself.
#include "MainLayout.h"
#include "app/settings/SettingsEngine.h"

class QWidget;

namespace app {

class InfoPanel;

// Every Find, Report and Settings control of the key table takes its stored value; the
// exclusion and look-in lists are filled.
void ApplyControls(const settings::SettingsState& state, InfoPanel& panel);
// The controls' values into the record: check boxes 0/1, option groups as the index of the set
// button, attribute masks as the OR of the checked boxes' bits, the two lists in list order.
void GatherControls(const InfoPanel& panel, settings::SettingsState& state);

// The stored state (clamped to 0..2), then the stored rectangle: left and top of the frame,
// width and height of the window. From then on the window's normal rectangle is followed, and
// once the window is shown its frame is kept inside the screen's free area.
void ApplyWindowPlace(const settings::SettingsState& state, QWidget& window);
WindowState StateOf(const QWidget& window);

// A maximised window stores the normal rectangle it had before it was maximised (the one it
// comes back to), or the one it started with; other states leave the record alone.
void KeepNormalRectangle(const QWidget& window, settings::SettingsState& state);

// What the window reports at exit (the list's part is filled by the caller).
settings::WindowSnapshot SnapshotOf(const QWidget& window, const MainLayout& layout, InfoPanel& panel);

} // namespace app
