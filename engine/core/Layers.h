#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

/// The 32 named layers. Content may rename them (project settings); the defaults are the
/// names the game uses.
class LayerTable {
public:
    static constexpr int Count = 32;
    static constexpr int IgnoreRaycast = 2;

    LayerTable();
    /// Index of a named layer, or -1.
    int Index(std::string_view name) const;
    const std::string& Name(int index) const;
    void SetName(int index, std::string name);
    /// Bit mask of the named layers; unknown names add nothing.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, Count> m_names;
};

/// Static access to the current world's layer table.
struct Layers {
    static int Index(std::string_view name);
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    static const std::string& Name(int index);
};

}  // namespace eng
