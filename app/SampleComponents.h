#pragma once

namespace korvane_app {

/// Registers the behaviours the sample scene uses.
void RegisterSampleComponents();

}  // namespace korvane_app
