// Any bytes as a dictionary XML: a bad document is refused with a message; every string read
// back, with placeholder arguments too, formats without throwing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>
#include <spdlog/spdlog.h>

#include "framework/base/Language.h"
#include "framework/localization/LocalizationComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    fw::LocalizationComponent localization;
    localization.SetLanguage(fw::Language::English);
    std::string error;
    localization.ParseData(xml, error, "Fuzz.xml");

    // The keys the document names, read back the ways the game reads texts.
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return 0;
    for (pugi::xml_node dictionary : doc.child("Dictionaries").children("Dictionary"))
        for (pugi::xml_node entry : dictionary.children("String")) {
            const std::string_view key = entry.attribute("Key").as_string();
            (void)localization.GetString(key);
            (void)localization.GetString(key, 42, "text", 1.5f);
            (void)localization.GetRawString(key);
        }
    return 0;
}
