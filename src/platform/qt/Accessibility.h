#pragma once
// What assistive tools (screen readers, through AT-SPI) are shown of the window: the window as
// a frame named by its title, and the controls in it, less those kept out of sight.
namespace tavrin::platform::qt {

// Once per process, before anything is shown.
void InstallAccessibility();

}  // namespace tavrin::platform::qt
