#pragma once

namespace eng {
/// Which frame a Rotate or Translate is expressed in.
enum class Space { Self, World };
}  // namespace eng
