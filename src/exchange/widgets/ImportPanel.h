#pragma once
// The open panel of the UDCF and UDDF imports: a window-modal file dialog on the active window,
// one existing file, limited to the format's extensions.
namespace exchange::widgets {

// Installs the panel for exchange::importUDCF and importUDDF; run once at start-up.
void installImportPanel();

} // namespace exchange::widgets
